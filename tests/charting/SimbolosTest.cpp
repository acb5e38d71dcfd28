// The library's boundary as the loader sees it: the functions the program imports are exported by
// libTessaro.so, the point-per-test graph classes are not, and the program needs the library at load time.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// What a command prints; empty when it cannot run.
std::string Salida(const std::string& comando) {
    // Standard output alone is collected and the exit status is not looked at, so a command that
    // fails shows up as missing text. Callers must check for an empty result first.
    std::string salida;
    if (FILE* p = popen(comando.c_str(), "r")) {
        char bloque[4096];
        // fread's count sets how much is appended, so the block needs no terminator and a short
        // last block is taken whole. A count of 0 ends the loop.
        for (std::size_t n; (n = fread(bloque, 1, sizeof bloque, p)) > 0;)
            salida.append(bloque, n);
        pclose(p);
    }
    return salida;
}

TEST(Simbolos, TheLibraryExportsTheFunctionsTheProgramImportsAndHidesThePointGraphs) {
    // Lists the dynamic symbols the library itself defines, with C++ names made readable.
    const std::string exportados = Salida("nm -D -C --defined-only '" TESSARO_LIB "'");
    // An empty listing must stop the test here, because the search for hidden names below would
    // pass on it.
    ASSERT_FALSE(exportados.empty()) << "nm could not read " TESSARO_LIB;
    const char* importadas[] = {
        "VekGrafFactory::getInstance(TApplication*, TForm*)",
        "VekGrafFactory::setButtonsToolBar(TToolBar*)",
        "VekGrafFactory::CrearGraficos(char const (*) [40], int)",
        "VekGrafFactory::PoblarToolBarBotonesVisibles(TForm*)",
        "VekGrafFactory::ActualizarGraficosHabilitados()",
        "VekGrafFactory::PoblarConfigEntornoCheckboxes(TGroupBox*)",
        "VekGrafFactory::getGraficosHabilitados",
        "VekGrafFactory::getGraficosSoportados",
        "VekGrafFactory::PlotearGraficosHabilitados(",
        "VekGrafFactory::BorrarEnsayosGraficados(AnsiString const&)",
        "VekGrafico::getEnabled() const",
        "VekGrafico::AgregarSerieTiempoReal()",
        "VekGrafico::BorrarSerieTiempoReal()",
        "VekGrafico::AgregarMedicionRT(",
        "SerieGraficaDatos::setVisible()",
        "SerieGraficaDatos::setOculta()",
        "SerieGraficaDatos::setPuntosOn()",
        "SerieGraficaDatos::setPuntosOff()",
        "SerieGraficaDatos::setColor(TColor)",
        "SerieGraficaDatos::~SerieGraficaDatos()",
    };
    // " T " marks a global function in the code section. Entries without their full parameter list
    // match as prefixes.
    for (const char* funcion : importadas)
        EXPECT_NE(exportados.find(std::string(" T ") + funcion), std::string::npos) << funcion;
    // These are searched for anywhere in the listing, so a vtable, type information or a parameter
    // of such a type would also count as exported.
    for (const char* oculto : {"GrafCapacidadDeTraccion", "GraficoPuntual", "GrafPostRig", "EnsayoGraficado",
                               "Columna::", "TEstadoBiblioteca"})
        EXPECT_EQ(exportados.find(oculto), std::string::npos) << oculto;
}

TEST(Simbolos, TheProgramNeedsTheLibraryAtLoadTime) {
    const std::string cabecera = Salida("objdump -p '" VENTRIX_PROGRAMA "'");
    ASSERT_FALSE(cabecera.empty()) << "objdump could not read " VENTRIX_PROGRAMA;
    // The entry is written by the linker, so a library opened at run time would not appear. The
    // blanks are objdump's column padding and must match exactly.
    EXPECT_NE(cabecera.find("NEEDED               libTessaro.so"), std::string::npos) << cabecera;
}

} // namespace
