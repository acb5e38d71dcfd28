/*
 * Checks the program's bilingual text tables: both languages of a row must take the same printf
 * arguments, entries must be filled and held in Windows-1252, and chosen rows must have exact
 * texts. The pair tables interleave the languages, so row r in language i sits at 2 * r + i, while
 * NombresGraficos stores one whole language after the other. The first two tests sweep entire
 * tables through kTablasPares; the later ones pin rows by number, because a shifted row could
 * still pass a sweep.
 */
#include "records/Textos.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

// These are offsets inside a pair as well as language numbers: they are added to 2 * row, so other
// values would land in a neighbouring row.
constexpr int kIngles = 0;
constexpr int kEspanol = 1;

// The parentheses matter: with braces this would be a string of two characters, code 10 and a
// blank, not ten blanks.
const std::string kMarco(10, ' ');

struct TablaPares {
    // Printed when a check fails, since one loop covers several tables and a row number alone
    // would not say which.
    const char* nombre;
    const AnsiString* entradas;
    // Counts rows, not strings: entradas holds 2 * filas of them, and a loop over single entries
    // must double this.
    int filas;
};

// NombresGraficos can't be listed here: its two languages are not interleaved, so 2 * r + idioma
// would pair up unrelated names. The tests give it loops of their own.
const TablaPares kTablasPares[] = {
    {"Mensajes", Mensajes, kFilasMensajes},
    {"Textos", Textos, kFilasTextos},
    {"TextosLiterales", TextosLiterales, kFilasTextosLiterales},
    {"SistUnidades", SistUnidades, kFilasSistUnidades},
};

// The printf conversions a caller fills, in order; "%%" counts as one. A bare "%" before a blank or a
// bracket ("0% and", "[%]") is plain text.
std::vector<std::string> Marcadores(const AnsiString& texto) {
    // Flags, width and precision stay in the match, so "%5.2f" and "%.2f" count as different. In
    // "%5.2f mm, 0% and" only "%5.2f" is found, because a blank is neither a flag nor a conversion
    // letter. Static, so the pattern is compiled once.
    static const std::regex conversion(R"(%(%|[-+#0]*[0-9]*(\.[0-9]+)?[diouxXeEfgGcs]))");
    std::vector<std::string> out;
    // Naming the string once gives begin and end the same object and keeps it alive while the
    // iterator points into it.
    const std::string& s = texto.str();
    for (auto it = std::sregex_iterator(s.begin(), s.end(), conversion); it != std::sregex_iterator(); ++it)
        out.push_back(it->str());
    return out;
}

// A lead byte of a two-byte UTF-8 sequence followed by a continuation byte: a text that skipped the
// conversion to Windows-1252.
bool ConservaUtf8(const AnsiString& texto) {
    const std::string& s = texto.str();
    // Written as i + 1 < size because size() - 1 would wrap to a huge number on an empty text.
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        // Plain char may be signed, and then the byte 0xC3 would be negative and never equal 0xC3.
        const auto a = static_cast<unsigned char>(s[i]);
        const auto b = static_cast<unsigned char>(s[i + 1]);
        // These two lead bytes cover U+0080 to U+00FF, where the Spanish accented letters lie. An
        // o with acute accent is the single byte F3 in Windows-1252 but C3 B3 in UTF-8, so the
        // pair gives the unconverted text away.
        if ((a == 0xC2 || a == 0xC3) && b >= 0x80 && b <= 0xBF) return true;
    }
    return false;
}

// Neither index is checked: fila must be a row of TextosLiterales and idioma 0 or 1. Row 206 in
// Spanish is entry 413.
const AnsiString& Literal(int fila, int idioma) {
    return TextosLiterales[2 * fila + idioma];
}

} // namespace

// The lists are compared in order, because one argument list serves both languages: "%d %s"
// against "%s %d" would make printf read a number as a pointer.
TEST(Textos, EveryRowHasTheSamePlaceholdersInBothLanguages) {
    for (const TablaPares& t : kTablasPares)
        for (int r = 0; r < t.filas; ++r)
            EXPECT_EQ(Marcadores(t.entradas[2 * r + kIngles]), Marcadores(t.entradas[2 * r + kEspanol]))
                << t.nombre << " row " << r;
    // The second language starts kCantNombresGraficos entries later, so with 20 kinds, kind 3 is
    // compared at entries 3 and 23.
    for (int k = 0; k < kCantNombresGraficos; ++k)
        EXPECT_EQ(Marcadores(NombresGraficos[k]), Marcadores(NombresGraficos[kCantNombresGraficos + k]))
            << "NombresGraficos kind " << k;
}

TEST(Textos, EveryEntryIsFilledAndHeldInWindows1252) {
    // An empty entry means a row went missing: the rows after it would answer to the wrong number.
    for (const TablaPares& t : kTablasPares)
        for (int i = 0; i < 2 * t.filas; ++i) {
            // Trimmed first, so an entry of blanks alone counts as empty too.
            EXPECT_FALSE(t.entradas[i].Trim().IsEmpty()) << t.nombre << " entry " << i;
            EXPECT_FALSE(ConservaUtf8(t.entradas[i])) << t.nombre << " entry " << i;
        }
    for (int i = 0; i < 2 * kCantNombresGraficos; ++i) {
        EXPECT_FALSE(NombresGraficos[i].IsEmpty()) << "NombresGraficos entry " << i;
        EXPECT_FALSE(ConservaUtf8(NombresGraficos[i])) << "NombresGraficos entry " << i;
    }
}

TEST(Mensajes, EveryTextIsFramedByTenBlanksOnEachSideButTheConnectionMessageOnlyLeads) {
    for (int r = 0; r < kFilasMensajes; ++r)
        for (int idioma : {kIngles, kEspanol}) {
            const std::string& s = Mensajes[2 * r + idioma].str();
            // Ten blanks, at least one character and ten blanks make 21. The assertion is fatal
            // because the positions below would fall outside a shorter text.
            ASSERT_GT(s.size(), 20u) << "row " << r;
            EXPECT_EQ(s.substr(0, 10), kMarco) << "row " << r;
            // With the ten blanks before it, this makes the lead exactly ten, not ten or more.
            EXPECT_NE(s[10], ' ') << "row " << r;
            // Row 43 is the connection message. The comparison below must be true for the other
            // rows and false for this one, so giving it a tail also fails.
            const bool cola = r != 43;
            EXPECT_EQ(s.substr(s.size() - 10) == kMarco, cola) << "row " << r;
            // The last character before the tail: "No file selected" with its frame has 36
            // characters, so this is index 25, the final "d". Row 43 has no tail and ends in its
            // own last letter.
            const char ultimo = cola ? s[s.size() - 11] : s.back();
            EXPECT_NE(ultimo, ' ') << "row " << r;
        }
    EXPECT_EQ(Mensajes[2 * 43 + kIngles], kMarco + "Unable to connect to the machine");
}

TEST(Textos, TheLanguageIndexPicksTheHalfOfEachPair) {
    EXPECT_EQ(Mensajes[2 * 0 + kEspanol], kMarco + "Ning\xFAn archivo seleccionado" + kMarco);
    EXPECT_EQ(Mensajes[2 * 0 + kIngles], kMarco + "No file selected" + kMarco);

    EXPECT_EQ(SistUnidades[2 * 0 + 0], "s");
    EXPECT_EQ(SistUnidades[2 * 0 + 1], "s");
    EXPECT_EQ(SistUnidades[2 * 5 + 0], "Hz");
    EXPECT_EQ(SistUnidades[2 * 5 + 1], "Hz");
    // The literal is split because C is a hexadecimal digit: "\xBAC" would be read as one escape.
    // The same holds for the F below.
    EXPECT_EQ(SistUnidades[2 * 7 + 0], "\xBA"
                                       "C");
    EXPECT_EQ(SistUnidades[2 * 7 + 1], "\xBA"
                                       "F");

    // Language-major: entry 20 is the Spanish name of kind 0.
    EXPECT_EQ(NombresGraficos[0], "Real-time data");
    EXPECT_EQ(NombresGraficos[20], "Datos en tiempo real");
    // Two kinds share one name, so a name can't be used to find its kind.
    EXPECT_EQ(NombresGraficos[3], NombresGraficos[12]);
    EXPECT_EQ(NombresGraficos[20 + 19], "Histograma de desviaciones de ensayo");

    // The language list shows both names in the language on display.
    EXPECT_EQ(Textos[2 * (90 + kIngles) + 0], "English");
    EXPECT_EQ(Textos[2 * (90 + kIngles) + 1], "Spanish");
    EXPECT_EQ(Textos[2 * (90 + kEspanol) + 0], "Ingl\xE9s");
    EXPECT_EQ(Textos[2 * (90 + kEspanol) + 1], "Espa\xF1ol");
}

TEST(Textos, ComposedMessagesAgreeInArticleAndGender) {
    // Joins two rows with a blank, as a sentence. The subject row brings its article, so the
    // relation row must match its gender.
    auto compuesto = [](int sujeto, int relacion, int idioma) {
        return (Literal(sujeto, idioma) + " " + Literal(relacion, idioma)).str();
    };
    EXPECT_EQ(compuesto(206, 330, kIngles), "Frequency must be greater than");
    EXPECT_EQ(compuesto(206, 330, kEspanol), "La frecuencia debe ser mayor que");
    // "El tiempo" is masculine and takes row 362; the feminine subject on the next line takes 361.
    // In English both relation rows read the same, so only Spanish shows a wrong choice.
    EXPECT_EQ(compuesto(313, 362, kEspanol), "El tiempo es inv\xE1lido");
    EXPECT_EQ(compuesto(360, 361, kEspanol), "La cantidad de ensayos es inv\xE1lida");
    EXPECT_EQ(compuesto(13, 322, kEspanol), "Frecuencia inv\xE1lida");

    // Same English, different rows: the plain word and the subject with its article.
    const struct {
        // Two row numbers with equal English. Some pairs are not word and subject: 65 and 66 are
        // noun and verb, 142 and 143 the two genders.
        int palabra, sujeto;
        const char *en, *es_palabra, *es_sujeto;
    } duplicados[] = {
        {13, 206, "Frequency", "Frecuencia", "La frecuencia"},
        {26, 217, "Stroke", "Carrera", "La carrera"},
        {2, 219, "Displacement", "Desplazamiento", "El desplazamiento"},
        {14, 313, "Time", "Tiempo", "El tiempo"},
        {65, 66, "Zero", "Cero", "Cerar"},
        {142, 143, "Advanced", "Avanzado", "Avanzada"},
        {322, 323, "invalid", "inv\xE1lida", "inv\xE1lido"},
        {361, 362, "is invalid", "es inv\xE1lida", "es inv\xE1lido"},
    };
    for (const auto& d : duplicados) {
        EXPECT_EQ(Literal(d.palabra, kIngles), d.en) << d.palabra;
        EXPECT_EQ(Literal(d.sujeto, kIngles), d.en) << d.sujeto;
        EXPECT_EQ(Literal(d.palabra, kEspanol), d.es_palabra) << d.palabra;
        EXPECT_EQ(Literal(d.sujeto, kEspanol), d.es_sujeto) << d.sujeto;
    }
}

TEST(Textos, RowListsNameTheirTextosLiteralesRows) {
    const struct {
        // The lists hold row numbers of TextosLiterales, not texts, so inserting a row there would
        // shift what they name.
        const int* lista;
        int cuenta;
        std::vector<const char*> ingles;
    } listas[] = {
        {NombresTiposEnsayo,
         5,
         {"Frequency", "Static", "Customized curve", "Frequency and stroke",
          "Production line frequency test"}},
        {TitulosTiposEnsayo,
         5,
         {"Frequency test", "Static test", "Customized curve test", "Frequency and stroke test", "File"}},
        {NombresTiposEnsTrav,
         4,
         {"Force + Position", "Force + Force", "Position + Position", "Position + Force"}},
        {NombresTiposPreciclado, 3, {"Cycles", "Time", "Temperature"}},
    };
    for (const auto& l : listas) {
        // Fatal, because the loop below indexes ingles up to cuenta.
        ASSERT_EQ(static_cast<int>(l.ingles.size()), l.cuenta);
        for (int i = 0; i < l.cuenta; ++i)
            EXPECT_EQ(Literal(l.lista[i], kIngles), l.ingles[i]) << i;
    }
    // Time of pre-cycling is the plain word, not the subject with its article.
    EXPECT_EQ(Literal(NombresTiposPreciclado[1], kEspanol), "Tiempo");
    EXPECT_EQ(Literal(TitulosTiposEnsayo[1], kEspanol), "Ensayo est\xE1tico");
}

TEST(Textos, SpanishTextsOtherPartsOfTheProgramRelyOnAreExact) {
    // Byte for byte in Windows-1252, blanks and historic spellings included.
    const struct {
        const AnsiString* tabla;
        int fila;
        // A std::string, not a pointer, because the framed texts are built with kMarco at run
        // time.
        std::string es;
    } casos[] = {
        {Mensajes, 4, kMarco + "No se pudo guardar la informaci\xF3n de sistema en disco" + kMarco},
        {Mensajes, 31, kMarco + "Ensayo cancelado" + kMarco},
        {Mensajes, 32, kMarco + "El ensayo no coincide con la curva patr\xF3n" + kMarco},
        {Mensajes, 73, kMarco + "El desplazamiento de la trversa debe ser mayor a cero" + kMarco},
        {Mensajes, 88, kMarco + "Valores ingresados inv\xE1lidos" + kMarco},
        {TextosLiterales, 265, "No se encontr\xF3 la configuraci\xF3n de entorno"},
        {TextosLiterales, 268, "se restauraron los valores predeterminados"},
        {TextosLiterales, 20, "Cantidad_de_ensayos"},
        {TextosLiterales, 29, "Velicidad pico negativa"},
        {TextosLiterales, 141,
         "contiene ensayos que ser\xE1n eliminados. \xBF"
         "Desea guardarlos?"},
        {TextosLiterales, 235, "El sensor externo debe estar entre 0 y "},
        {TextosLiterales, 309, "Posicionando"},
        {TextosLiterales, 312, "Tiempo de sampleo"},
        {TextosLiterales, 191, "Minimo"},
        {TextosLiterales, 402, "Archivo predeterminado"},
        {Textos, 2, "Ejecutando"},
        {Textos, 19, "Conexi\xF3n adquisi\xF3n"},
        {Textos, 70, "M\xEDnimo"},
        {Textos, 76, "      Span"},
        {Textos, 142, "Visible"},
    };
    // Only the Spanish slot is read: row 4 of Mensajes is entry 9.
    for (const auto& c : casos)
        EXPECT_EQ(c.tabla[2 * c.fila + kEspanol].str(), c.es) << "row " << c.fila;
}
