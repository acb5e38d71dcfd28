#pragma once
// The program's own copy buffer of tests (not the system clipboard): the tree's copy command fills it with
// deep copies, the paste command moves them into a file of the same configuration, where they are evaluated
// against that file's master curve. One instance, CopyData, created by the main window.

#include "records/Ensayo.h"

#include <memory>
#include <vector>

class TArchivo;

class TCopyData {
public:
    TCopyData() = default;
    ~TCopyData() { Vaciar(); }
    TCopyData(const TCopyData&) = delete;
    TCopyData& operator=(const TCopyData&) = delete;

    void Vaciar();
    bool HayDatos() const { return !ensayos_.empty(); }
    int getCantidad() const { return static_cast<int>(ensayos_.size()); }

    // Replaces what is held by deep copies of the n tests. Out of memory, the buffer stays empty.
    void Copiar(TEnsayo* const* ensayos, int n);
    // Moves every held test into the file as a new test. Refused, with the buffer and the file unchanged,
    // when nothing is held, the file has no valid configuration or any held test was measured with another
    // configuration.
    bool Pegar(TArchivo& archivo);

private:
    std::vector<std::unique_ptr<TEnsayo>> ensayos_;
};

extern TCopyData* CopyData;
