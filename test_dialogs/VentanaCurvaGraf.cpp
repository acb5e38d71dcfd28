/*
 * Adapts the charts graph window to the preview interface, passing points on to its two series.
 * Before each use or deletion it compares its own pointer with the global Graf_CurvaTrack, without
 * dereferencing it. When the two differ, points are dropped and the destructor leaves the window
 * alone.
 */
#include "test_dialogs/VentanaCurvaGraf.h"

#include "charts/Graf_CurvaTrack.h"
#include "platform/vcl/Forms.h"

namespace {

class TVentanaCurvaGraf : public TVentanaCurva {
public:
    TVentanaCurvaGraf() : ventana_(new TGraf_CurvaTrack(Application)) {}
    ~TVentanaCurvaGraf() override {
        if (Viva()) delete ventana_;
    }
    TVentanaCurvaGraf(const TVentanaCurvaGraf&) = delete;
    TVentanaCurvaGraf& operator=(const TVentanaCurvaGraf&) = delete;

    void AgregarPuntoA(double x, double y) override {
        if (Viva()) ventana_->SerieA->AddXY(x, y);
    }
    void AgregarPuntoB(double x, double y) override {
        if (Viva()) ventana_->SerieB->AddXY(x, y);
    }

private:
    // The application deletes its components at the end, possibly before the dialog that holds us.
    bool Viva() const { return Graf_CurvaTrack == ventana_; }

    TGraf_CurvaTrack* ventana_;
};

} // namespace

std::unique_ptr<TVentanaCurva> CrearVentanaCurvaGraf() {
    return std::make_unique<TVentanaCurvaGraf>();
}
