#pragma once
// A component that tells when its owner goes: owned by a window, button, check box, picture list or main
// form that the library points at but does not own, it runs its notice as the owner deletes it.

#include "platform/vcl/Classes.h"

#include <functional>
#include <utility>

class TAvisoBorrado : public TComponent {
public:
    TAvisoBorrado(TComponent* observado, std::function<void()> aviso)
        : TComponent(observado), aviso_(std::move(aviso)) {}
    ~TAvisoBorrado() override {
        if (aviso_) aviso_();
    }

private:
    std::function<void()> aviso_;
};
