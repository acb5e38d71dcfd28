/*
 * Adds a zero to the live measurement, with two buttons that move the value between Cero and
 * Promedio and leave their sum unchanged. The constructor lays both panels over the same place;
 * Presentar must then be called to choose the visible one and to supply the zero and the captions.
 * Each button hands the new zero to AplicarCero before the labels are redrawn.
 */
#include "setup_dialogs/VentanaMedicionCero.h"

#include "setup_dialogs/DialogoConfigPlaca.h"
#include "setup_dialogs/Filas.h"

namespace {

TButton* NuevoBoton(TComponent* owner, TWinControl* padre, const char* nombre) {
    auto* b = new TButton(owner);
    b->setName(nombre);
    b->setParent(padre);
    return b;
}

} // namespace

TVentanaMedicionCero::TVentanaMedicionCero(TComponent* owner, int n, const AnsiString& unidad,
                                           TMagnitud magnitud)
    : TVentanaMedicion(owner, n, unidad, magnitud) {
    Panel_NoValidConfMaq = new TPanel(this);
    Panel_NoValidConfMaq->setName("Panel_NoValidConfMaq");
    Panel_NoValidConfMaq->setParent(this);
    Panel_NoValidConfMaq->setBevelOuter(bvNone);
    Panel_NoValidConfMaq->setVisible(false);
    Panel1 = new TPanel(this);
    Panel1->setName("Panel1");
    Panel1->setParent(this);
    Panel1->setBevelOuter(bvNone);

    LabelCero = new TLabel(this);
    LabelCero->setName("LabelCero");
    LabelCero->setParent(Panel1);
    LabelCero->setLeft(Margen);
    LabelCero->setTop(Margen);
    // The zero label's line takes 8 + 22 pixels, so the measurement starts at 30 and its returned
    // height is added to that. The call must come before the two buttons are placed, because they
    // copy their top and height from ButtonMedir.
    const int alto = Margen + 22 + CrearMedicion(Panel1, Margen + 22);
    ButtonBorrarCero = NuevoBoton(this, Panel1, "ButtonBorrarCero");
    ButtonTomarCero = NuevoBoton(this, Panel1, "ButtonTomarCero");
    ButtonBorrarCero->SetBounds(Margen, ButtonMedir->getTop(), 110, ButtonMedir->getHeight());
    ButtonTomarCero->SetBounds(Margen + 118, ButtonMedir->getTop(), 110, ButtonMedir->getHeight());
    ButtonTomarCero->OnClick = [this](TObject* s) { ButtonTomarCeroClick(s); };
    ButtonBorrarCero->OnClick = [this](TObject* s) { ButtonBorrarCeroClick(s); };

    const int ancho = AnchoGrafico + 2 * Margen;
    Panel1->SetBounds(Margen, Margen, ancho, alto);
    Panel_NoValidConfMaq->SetBounds(Margen, Margen, ancho, alto);
    DisponerForm(ancho, alto);
}

void TVentanaMedicionCero::Presentar(bool leido, double cero, int palabraCero) {
    using P = TPresentacion;
    if (!leido) {
        Panel1->setVisible(false);
        Panel_NoValidConfMaq->setCaption(P::Literal(filas::SinConfigValida));
        Panel_NoValidConfMaq->setVisible(true);
    }
    Cero = cero;
    PalabraCero = P::Literal(palabraCero);
    // In Spanish the captions join a verb with the sensor's zero word; in the other language they
    // are fixed, and the zero word appears only in the label.
    if (P::Idioma() == 1) {
        ButtonTomarCero->setCaption(P::Literal(filas::Tomar) + " " + PalabraCero);
        ButtonBorrarCero->setCaption(P::Literal(filas::Borrar) + " " + PalabraCero);
    } else {
        ButtonTomarCero->setCaption(P::Literal(filas::Cerar) + " " + P::Literal(filas::CeldaCarga));
        ButtonBorrarCero->setCaption(P::Literal(filas::Predeterminado));
    }
    MostrarCero();
}

void TVentanaMedicionCero::MostrarCero() {
    LabelCero->setCaption(PalabraCero + ":   " + Valor(Cero));
}

void TVentanaMedicionCero::ButtonTomarCeroClick(TObject*) {
    // A zero of 2 and an average of 0.5 become 2.5 and 0, so a second press adds nothing until
    // another measurement; clearing then gives 0 and 2.5.
    Cero += Promedio;
    Promedio = 0;
    AplicarCero();
    MostrarCero();
    MostrarPromedio();
}

void TVentanaMedicionCero::ButtonBorrarCeroClick(TObject*) {
    Promedio += Cero;
    Cero = 0;
    AplicarCero();
    MostrarCero();
    MostrarPromedio();
}
