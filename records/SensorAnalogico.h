#pragma once
// Name and unit of one analog sensor input, stored raw in the settings record.

#include "platform/vcl/AnsiString.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

struct TSensorAnalogico {
    char NombreSensor[52];     // NUL-terminated, at most 51 characters
    std::int32_t UnidadSensor; // 0 "kgf", 1 "gr", 2 "cm", 3 "mm"

    // The name read within the field, whether or not its bytes hold a terminator.
    AnsiString getNombre() const {
        return AnsiString(NombreSensor, std::find(NombreSensor, std::end(NombreSensor), '\0') - NombreSensor);
    }
    // Cuts the name to 51 characters and zero-fills the rest of the field.
    void setNombre(const AnsiString& nombre) {
        std::memset(NombreSensor, 0, sizeof NombreSensor);
        std::memcpy(NombreSensor, nombre.data(),
                    std::min<std::size_t>(nombre.Length(), sizeof NombreSensor - 1));
    }
};

static_assert(offsetof(TSensorAnalogico, NombreSensor) == 0);
static_assert(offsetof(TSensorAnalogico, UnidadSensor) == 52);
static_assert(sizeof(TSensorAnalogico) == 56);
