#pragma once
// The print settings dialog, shown before a report is printed: which graph windows of a group are printed
// and in which order, the printed chart height, the legend columns and the report header (customer text and
// logo). OK checks the entries, stops at the first bad one with its message, then stores them in the
// settings and saves them. The report reads the two logo pictures and the customer text from this dialog,
// so it prints while the dialog still exists.

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/PictureDialog.h"
#include "platform/vcl/StdCtrls.h"

class TDialogConfigImpresion : public TForm {
public:
    explicit TDialogConfigImpresion(TComponent* owner);

    TGroupBox* GroupBoxGraficos;
    TLabel* LabelTipoGraf;
    TComboBox* ComboBoxTipoGraf; // the graph group, TitulosTiposEnsayo
    TLabel* LabelGrafSelected;
    TListBox* ListBoxGrafSelected; // in printing order; each item carries its graph id
    TLabel* LabelGrafDisponibles;
    TListBox* ListBoxGrafDisponibles;
    TButton* ButtonAgregarTodo; // "<<"
    TButton* ButtonQuitarTodo;  // ">>"
    TButton* ButtonAgregar;     // "<"
    TButton* ButtonQuitar;      // ">"

    TGroupBox* GroupBoxDisposicion;
    TLabel* LabelGraphHight;
    TEdit* EditAltGraf; // percent of the page height
    TLabel* LabelLeyCol;
    TComboBox* ComboBoxCantCol; // "1" to "3"

    TGroupBox* GroupBoxEncabezado;
    TGroupBox* GroupBoxTextoCliente;
    TMemo* MemoTextoCliente;
    TGroupBox* GroupBoxLogoCliente;
    TPanel* PanelLogoCliente;
    TImage* ImageLogoCliente;
    TCheckBox* CheckBoxLogoCliente; // print the customer logo
    TButton* ButtonCargarLogoCliente;
    TOpenPictureDialog* OpenPictureDialog;
    TImage* ImageLogoCorvane; // the maker's logo of the report header, never shown here

    TButton* ButtonOk;
    TButton* ButtonCancel;

    // Both lists for the group chosen in ComboBoxTipoGraf, from the graph windows shown now: the stored
    // selection only for the stored group.
    void LlenarListas();

    void ComboBoxTipoGrafChange(TObject* Sender);
    // The logo's image and load button follow the check box, whatever changed it.
    void CheckBoxLogoClienteClick(TObject* Sender);
    void ButtonCargarLogoClienteClick(TObject* Sender);
    void ButtonAgregarTodoClick(TObject* Sender);
    void ButtonQuitarTodoClick(TObject* Sender);
    void ButtonAgregarClick(TObject* Sender);
    void ButtonQuitarClick(TObject* Sender);
    void ButtonOkClick(TObject* Sender);

private:
    void CrearGraficos();
    void CrearDisposicion();
    void CrearEncabezado();
    void MostrarConfiguracion();
};

// Kept while it is shown; the report reads it.
extern TDialogConfigImpresion* DialogConfigImpresion;
