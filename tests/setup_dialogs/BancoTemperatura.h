#pragma once
// A temperature module on a simulated link, the program's ModuloTemp while it lives. Readings are sent by
// hand, as raw counts of 0.015259 degC, and taken in as the receive pump does.

#include "machine/Pyrlo.h"
#include "sim/SimPyrlo.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

struct TBancoTemperatura {
    static constexpr double GradosPorCuenta = 0.015259;

    TempDir dir;
    SimPyrlo sim{SimPyrlo::Model::Pyrlo, "TEMP-SIM"};
    TPyrlo pyrlo{AnsiString::FromUtf8(dir.file(""))};
    TPyrlo* previo = ModuloTemp;

    TBancoTemperatura() {
        ModuloTemp = &pyrlo;
        EXPECT_TRUE(pyrlo.ConectarNumSerie("TEMP-SIM"));
    }
    ~TBancoTemperatura() { ModuloTemp = previo; }
    TBancoTemperatura(const TBancoTemperatura&) = delete;
    TBancoTemperatura& operator=(const TBancoTemperatura&) = delete;

    void Lecturas(const std::vector<int>& crudos) {
        for (int c : crudos)
            sim.sendRaw(static_cast<std::int16_t>(c));
        for (std::uint32_t n = 1; n > 0;) {
            ASSERT_TRUE(pyrlo.BytesPendientes(n));
            if (n) pyrlo.LeerPuerto(n);
            pyrlo.ProcesarTramas();
        }
    }
};
