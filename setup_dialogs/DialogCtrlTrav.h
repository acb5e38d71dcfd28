#pragma once
// The traverse jog panel: the active machine's traverse force and position five times a second, and
// buttons that post the moves to the dispatcher (up and down by a displacement, to an absolute position,
// stop). It commands nothing itself: while it is the active form, the dispatcher's move handlers read its
// three edits (display units) in place of the tool bar's, through the main window's checks. The edits start
// from the settings' traverse velocity, displacement and absolute position and the panel never writes them
// back. Keyboard shortcuts typed in it go to the main window's shortcut handler unchanged.

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/ToolBar.h"
#include "setup_dialogs/VentanaHerramienta.h"

#include <cstdint>

class TDialogCtrlTrav : public TVentanaHerramienta {
public:
    // The pictures of ImageList_Botones.
    enum { ImagenBajar, ImagenSubir, ImagenAPosicion, ImagenDetener };

    explicit TDialogCtrlTrav(TComponent* owner);

    TGroupBox* GroupBox_SetVel;
    TEdit* Edit_SetVel;
    TGroupBox* GroupBox_Medi;
    TGroupBox* GroupBox_Pos;
    TLabel* Label_Pos;
    TGroupBox* GroupBox_Fue;
    TLabel* Label_Fue;
    TGroupBox* GroupBox_Ctrl;
    TGroupBox* GroupBox_SetDespl;
    TToolBar* ToolBar_SetDespl;
    TEdit* Edit_SetDespl;
    TToolButton* ToolButton_BajarTrav;
    TToolButton* ToolButton_SubirTrav;
    TGroupBox* GroupBox_SetPosAbs;
    TToolBar* ToolBar_SetPosAbs;
    TEdit* Edit_SetPosAbs;
    TToolButton* ToolButton_TravToPosAbs;
    TGroupBox* GroupBox_Detener;
    TToolBar* ToolBar_Detener;
    TToolButton* ToolButton_Detener;
    TButton* Button_Cerrar;
    TImageList* ImageList_Botones;
    TTimer* TimerVisual;

    void ToolButton_SubirTravClick(TObject* Sender);
    void ToolButton_BajarTravClick(TObject* Sender);
    void ToolButton_TravToPosAbsClick(TObject* Sender);
    void ToolButton_DetenerClick(TObject* Sender);
    void TimerVisualTimer(TObject* Sender);
    void FormShortCut(TWMKey& Msg, bool& Handled);
    void Button_CerrarClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action) override;

private:
    // After the top-frame question when the settings ask for it; Cancel posts nothing.
    void Mover(std::uint8_t codigo);
};

extern TDialogCtrlTrav* DialogCtrlTrav;
