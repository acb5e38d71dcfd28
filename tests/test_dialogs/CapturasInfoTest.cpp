// Pictures of the information dialogs for a person to look at, kept under the build folder's
// artefacts/test_dialogs/: a frequency, a production-line and a static test in both dialogs, in English
// and metric units and in Spanish and imperial units, and the import dialog.

#include "tests/test_dialogs/BancoInfo.h"

#include "platform/vcl/Canvas.h"
#include "records/InfoArch.h"
#include "test_dialogs/DialogImportar.h"

#include <filesystem>

namespace {

using namespace info;

// A configuration of the kind with something in every field its view shows.
void Configurar(TConfigEns& c, int tipo) {
    // The kind only selects which part the views show: the sweep block and the static block below
    // are both filled whatever tipo is, so one function serves kinds 0, 1 and 4.
    c.TipoEnsayo = tipo;
    c.Flags = kConfigCurvaMaestra;
    c.IntervAlmac = 5;
    TConformEnsAmort& a = c.ConformEnsAmort;
    a.Flags = kEnsAmortPreciclado | kEnsAmortChequeoCarrera;
    a.CantBarridos = 3;
    a.CantCiclosProm = 2;
    a.Carrera = 50;
    // Sweeps come out as 1, 2, 3 with steps 0, 0.5, 0.5: the first row has no row before it to
    // step from. The limits differ in every cell, for example 11, 21, 31 and 41 in the second row,
    // so a value shown in the wrong place stands out in the picture.
    for (int i = 0; i < 3; ++i) {
        a.Barridos[i] = 1 + i;
        a.Pasos[i] = i ? 0.5 : 0;
        a.LimMinComp[i] = 10 + i, a.LimMaxComp[i] = 20 + i, a.LimMinExp[i] = 30 + i, a.LimMaxExp[i] = 40 + i;
    }
    a.Preciclado = 1.5;
    a.TipoPreciclado = kPrecicladoTiempo;
    a.TiempoPreciclado = 30;
    a.FrecCerado = 0.5;
    a.CarreraChequeo = 50;
    // A fraction, not a percentage: 0.05 is 5 %.
    a.DesvMaxCarrera = 0.05;
    TConformEnsTrav& b = c.ConformEnsTrav;
    b.Flags = kEnsTravCompresion | kEnsTravRegresoFinal | kEnsTravFinRotura | kEnsTravExtensometro;
    b.Tipo = kEnsTravFuerzaPosicion;
    b.FuerzaInicial = 5, b.PosicionInicial = 10, b.VelPosicionamiento = 4;
    b.Precarga = 2, b.RangoMedicion = 20, b.DeltaFuerzaRotura = 0.05, b.VelMedicion = 2, b.TasaFuerza = 12.6;
    // Must match the number of PtosReg entries filled on the next line.
    b.CantPtosReg = 3;
    b.PtosReg[0] = 5, b.PtosReg[1] = 10, b.PtosReg[2] = 15;
    b.DistRegreso = 30, b.PuntoInsercion = 2, b.PuntoRemocion = 18;
}

class CapturasInfo : public BancoInfo {};

TEST_F(CapturasInfo, BothDialogsOfEachKindInBothLanguagesAndUnitSystems) {
    const std::string carpeta = VENTRIX_ARTEFACTS "/test_dialogs/";
    std::filesystem::create_directories(carpeta);
    struct Caso {
        int tipo, idioma, sistema;
        const char* nombre;
    };
    // Language and unit system change together, so each kind is pictured twice, not in all four
    // combinations.
    const Caso casos[] = {
        {0, 0, 0, "frecuencia_en_metrico"}, {0, 1, 1, "frecuencia_es_imperial"},
        {4, 0, 0, "produccion_en_metrico"}, {4, 1, 1, "produccion_es_imperial"},
        {1, 0, 0, "estatico_en_metrico"},   {1, 1, 1, "estatico_es_imperial"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Entorno->Config.Idioma = c.idioma;
        Entorno->Config.SistemaUnidades = c.sistema;

        // Cargar is not called: the record is filled in memory and the path only gives it a name.
        TArchivo archivo(Ruta("Amortiguadores.kel"));
        Configurar(archivo.Config, c.tipo);
        archivo.setLote("L-0042");
        archivo.setCliente("Acme");
        archivo.setObservaciones("Front dampers\r\nsecond batch");
        archivo.Info.CantEnsayos = 12;
        archivo.Info.CantEnsRechazados = 2;
        // The dialog gets a plain pointer to the record. Declared after it, the dialog is
        // destroyed first at the end of the pass and never outlives what it points to.
        TDialogInfoArchivo dArchivo(nullptr, &archivo);
        dArchivo.Show();
        // Show does not block as ShowModal does, so the pending messages, painting among them, are
        // handled here before the picture is taken.
        Application->ProcessMessages();
        EXPECT_TRUE(
            vcl::testing::SaveCapture(&dArchivo, AnsiString(carpeta + "InfoArchivo_" + c.nombre + ".png")));

        TEnsayo ensayo;
        Configurar(ensayo.Config, c.tipo);
        ensayo.Info.TipoEnsayo = c.tipo;
        ensayo.setNombre("Test 7");
        ensayo.setObservaciones("Noise at 3 Hz");
        // Durations are held in days: 42 seconds are 42 / 86400 of one.
        ensayo.Info.Duracion = 42.0 / 86400;
        ensayo.Info.DesvMaxPos = 0.031, ensayo.Info.CicloDesvMaxPos = 1;
        ensayo.Info.CarreraEnsDin = 50.2, ensayo.Info.PrecargaEnsDin = 3.1;
        ensayo.Info.FlagsEnsDin = kInfoEnsResultadosDin, ensayo.Info.TempInicial = 21,
        ensayo.Info.TempFinal = 34;
        ensayo.Info.DistPrecarga = 1.2, ensayo.Info.FuerzaPrecarga = 2.05;
        ensayo.Info.CantPtosReg = 3;
        for (int i = 0; i < 3; ++i)
            ensayo.Info.PosPtosReg[i] = 5.0 * (i + 1), ensayo.Info.FuePtosReg[i] = 25.0 * (i + 1) + 2;
        // Three cycles at 1, 2 and 3 Hz, each starting at position 0 and force 2.
        for (int i = 0; i < 3; ++i)
            ensayo.AgregarCiclado(Ciclo(0, 2, 1 + i), true, false);
        TDialogInfoEnsayo dEnsayo(nullptr, &ensayo);
        dEnsayo.Show();
        Application->ProcessMessages();
        // A second capture kept in memory, because the pixel checks below need a bitmap and
        // SaveCapture only leaves a file.
        TBitmap foto;
        vcl::testing::Capture(&dEnsayo, &foto);
        EXPECT_TRUE(
            vcl::testing::SaveCapture(&dEnsayo, AnsiString(carpeta + "InfoEnsayo_" + c.nombre + ".png")));

        // The read-only result edits are drawn in the dialog's face, the editable memo is not.
        TCanvas lienzo(&foto);
        TEdit* resultado = c.tipo == 1 ? dEnsayo.EditDuracion_EnsEst : dEnsayo.EditDuracion_EnsDin;
        // The bitmap is in dialog coordinates, so the point goes from the edit to the screen and
        // back into the dialog. It lies 6 pixels from the right edge; text reaching that far would
        // change the colour read.
        const TPoint enEdit =
            dEnsayo.ScreenToClient(resultado->ClientToScreen(TPoint(resultado->getWidth() - 6, 6)));
        const TPoint enMemo = dEnsayo.ScreenToClient(
            dEnsayo.Observaciones->ClientToScreen(TPoint(dEnsayo.Observaciones->getWidth() - 20, 40)));
        // The reference point, measured from the OK button's corner. It has to land on the bare
        // face of the dialog, or neither comparison below means anything, so moving or widening
        // the button can break them.
        const TPoint enFondo = dEnsayo.ScreenToClient(dEnsayo.ButtonOk->ClientToScreen(TPoint(130, 10)));
        EXPECT_EQ(lienzo.getPixel(enEdit.X, enEdit.Y), lienzo.getPixel(enFondo.X, enFondo.Y));
        EXPECT_NE(lienzo.getPixel(enMemo.X, enMemo.Y), lienzo.getPixel(enFondo.X, enFondo.Y));
    }

    // The last case left the language in Spanish, and this picture is the English one.
    Entorno->Config.Idioma = 0;
    TDialogImportar importar(nullptr);
    importar.Show();
    Application->ProcessMessages();
    EXPECT_TRUE(vcl::testing::SaveCapture(&importar, AnsiString(carpeta + "Importar_en.png")));
}

} // namespace
