#pragma once
// A modal dialog of one use, owned by the application and kept in its program-wide pointer from its
// creation until it is deleted, also when what follows its closing throws.

#include "platform/vcl/Forms.h"

template <class TDialogo> class DialogoModal {
public:
    explicit DialogoModal(TDialogo*& puntero) : puntero_(puntero) { puntero_ = new TDialogo(Application); }
    ~DialogoModal() {
        delete puntero_;
        puntero_ = nullptr;
    }
    DialogoModal(const DialogoModal&) = delete;
    DialogoModal& operator=(const DialogoModal&) = delete;

    bool MostrarOk() { return puntero_->ShowModal() == mrOk; }

private:
    TDialogo*& puntero_;
};
