#pragma once
// A main window whose machine 1 is a simulated Kel II, English, in a program directory of its own. The
// service threads are stopped after the first resize and stepped here: each loop pass runs the board for
// 10 ms, one receive-pump pass, the clocks by the same 10 ms and one step of the action thread; a device
// pause runs the board and the pump for its length. The default
// file holds a frequency test of three sweep rows without steps, one averaged cycle each.

#include "tests/shell/LiberarPrograma.h"

#include "machine/Maquina.h"
#include "machine/Pausa.h"
#include "machine/ThreadAccionMaquina.h"
#include "machine/ThreadComu.h"
#include "machine/ThreadMovCic.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Testing.h"
#include "records/Archivo.h"
#include "records/Entorno.h"
#include "shell/Form1.h"
#include "shell/Sembrador.h"
#include "shell/ThreadProg.h"
#include "sim/SimKelII.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

class ProgramaKelII : public ::testing::Test {
protected:
    static constexpr double kPasoS = 0.01;
    static constexpr const char* kSerie = "CMDKEL01";

    ProgramaKelII() : placa(kSerie) {}

    void SetUp() override {
        previo = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        ahoraMs() = 0;
        TThreadAccionMaquina::setReloj(&Reloj);
        vcl::Clock::set(EncodeDate(2026, 3, 2) + EncodeTime(9, 0, 0, 0));

        // Neither module is there: their two messages.
        ASSERT_TRUE(TSembrador(AnsiString::FromUtf8(dir.file(""))).Sembrar(kSerie, "NOHAYPYR", "NOHAYCR"));
        AntesDeArrancar();
        vcl::testing::Script({vcl::testing::Answer(IDOK), vcl::testing::Answer(IDOK)});
        form = new TForm1(Application);
        vcl::testing::ResetResponder();
        if (mostrarAlArrancar) {
            form->Show(); // maximised: its first resize at the size the user sees
            Application->ProcessMessages();
        } else {
            form->FormResize(form);
        }
        ASSERT_FALSE(form->PrimerResize);
        for (TThread* servicio : {static_cast<TThread*>(ThreadComu), static_cast<TThread*>(ThreadProg)}) {
            servicio->Terminate();
            servicio->WaitFor();
        }
        ASSERT_TRUE(Maquinas[0]->getConectado());
        activo = this;
        pausadorPrevio = setPausador(&Pausar);
        Entorno->Config.Idioma = 0;
        Entorno->Config.Opciones &= ~(kOpcModuloTemperatura | kOpcControlExterno);
        Correr(0.05); // the configuration the board sends on connection

        TConformEnsAmort& a = ArchivoDefault->Config.ConformEnsAmort;
        ArchivoDefault->Config.TipoEnsayo = 0;
        a.CantBarridos = 3;
        a.Barridos[0] = 2.0, a.Barridos[1] = 4.0, a.Barridos[2] = 6.0;
        a.Pasos[1] = a.Pasos[2] = 0.0;
        a.CantCiclosProm = 1;
    }

    void TearDown() override {
        if (activo == this) {
            setPausador(pausadorPrevio);
            activo = nullptr;
        }
        delete ThreadMovCic;
        ThreadMovCic = nullptr;
        LiberarPrograma(form);
        EstadoPrograma = nullptr;
        TThreadAccionMaquina::setReloj(nullptr);
        vcl::Clock::useSystem();
        std::filesystem::current_path(previo);
    }

    // The seeded program directory, before the main window reads it.
    virtual void AntesDeArrancar() {}
    // Shown, as the program starts, instead of a first resize of a hidden window.
    bool mostrarAlArrancar = false;

    // The board runs through a device pause; the pump only when the caller does not hold the machine's lock,
    // since the running pump would wait for it and leave the bytes queued.
    static void Pausar(unsigned ms) {
        const bool bloqueada = !std::async(std::launch::async, [] {
                                    TCriticalSection& b = Maquinas[0]->getBloqueo();
                                    if (!b.TryEnter()) return false;
                                    b.Leave();
                                    return true;
                                }).get();
        for (double s = ms / 1000.0; s > 1e-9; s -= kPasoS) {
            activo->placa.Avanzar(kPasoS);
            if (!bloqueada) ThreadComu->Pasada();
        }
    }

    // The board and the pump alone.
    void Correr(double s) {
        for (; s > 1e-9; s -= kPasoS) {
            placa.Avanzar(kPasoS);
            ThreadComu->Pasada();
        }
    }

    // As the dispatcher does on its 100 ms tick.
    void Despachar(TComandoProg codigo) {
        ThreadProg->setComando(codigo);
        ThreadProg->DespacharComando();
    }

    // Runs until the program is idle again; alPaso sees the board time. False when the action hung.
    bool HastaReposo(const std::function<void(double)>& alPaso = {}) {
        for (double s = 0; ThreadProg->getEstado() != amInactivo; s += kPasoS) {
            if (s > 60.0) return false;
            Correr(kPasoS);
            ahoraMs() += static_cast<std::int64_t>(kPasoS * 1000);
            vcl::Clock::step(kPasoS / 86400.0);
            if (alPaso) alPaso(s);
            ServirPaso();
        }
        ThreadMovCic->WaitFor();
        return true;
    }

    // Lets the action thread run one step on what the board sent.
    void ServirPaso() {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (ThreadMovCic && ThreadMovCic->getStarted() && !ThreadMovCic->getFinished() &&
               vcl::testing::PendingSynchronizeCalls() == 0 && std::chrono::steady_clock::now() < limite)
            std::this_thread::yield();
        Application->ProcessMessages();
    }

    std::vector<int> OrdenesDe(int desde, int hasta) {
        std::vector<int> codigos;
        for (const TOrdenKelII& o : placa.TomarOrdenes())
            if (o.Codigo >= desde && o.Codigo <= hasta) codigos.push_back(o.Codigo);
        return codigos;
    }

    TempDir dir;
    std::filesystem::path previo;
    TSimKelII placa;
    TForm1* form = nullptr;

private:
    static inline ProgramaKelII* activo = nullptr;
    TPausador pausadorPrevio = nullptr;
    static std::atomic<std::int64_t>& ahoraMs() {
        static std::atomic<std::int64_t> ms{0};
        return ms;
    }
    static std::int64_t Reloj() { return ahoraMs().load(); }
};
