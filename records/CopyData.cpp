/*
 * Fills the test buffer with deep copies and later moves them into a file, so a successful paste
 * empties the buffer and another paste needs a new copy.
 */
#include "records/CopyData.h"

#include "records/Archivo.h"

#include <algorithm>
#include <new>

TCopyData* CopyData = nullptr;

void TCopyData::Vaciar() {
    ensayos_.clear();
}

void TCopyData::Copiar(TEnsayo* const* ensayos, int n) {
    Vaciar();
    try {
        ensayos_.reserve(static_cast<std::size_t>(std::max(n, 0)));
        for (int i = 0; i < n; ++i) {
            auto copia = std::make_unique<TEnsayo>();
            copia->Copiar(*ensayos[i]);
            ensayos_.push_back(std::move(copia));
        }
    } catch (const std::bad_alloc&) {
        Vaciar();
    }
}

bool TCopyData::Pegar(TArchivo& archivo) {
    if (ensayos_.empty() || !(archivo.Info.Flags & kInfoArchConfigValida)) return false;
    // Every test is checked before the first one moves, so a refusal leaves nothing half pasted.
    const bool todos = std::all_of(ensayos_.begin(), ensayos_.end(),
                                   [&](const auto& e) { return e->MismaConfiguracion(archivo.Config); });
    if (!todos) return false;
    for (auto& e : ensayos_) {
        // The raw pointer stays usable after the move below leaves e null.
        TEnsayo* ensayo = e.get();
        ensayo->Config.Copiar(archivo.Config);
        ensayo->CompararConCurvaMaestra(archivo.getCurvaMaestra());
        archivo.AgregarEnsayo(std::move(e), true);
        ensayo->AgregarAlArbol();
        ensayo->CrearSeries();
    }
    archivo.ActualizarGraficosResumen();
    Vaciar();
    return true;
}
