/*
 * Drives a forward-only tag reader over small XML texts, together with the stack of open element
 * names that it keeps. Opening tags push a name and closing tags must match the top, and that
 * stack decides where BuscarTag, SeguirRuta and the skipping methods stop. Nothing rewinds short
 * of reopening, so the order of calls within a test is part of what it checks. The last two tests
 * use the name stack on its own.
 */
#include "records/XmlDoc.h"
#include "records/ListaStrs.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

// The results are bits: a successful search joins F with A or V. Errors are tested with & E, so
// other bits set beside it do not matter.
constexpr int E = TXmlDoc::Error, F = TXmlDoc::Encontrado, A = TXmlDoc::Apertura, C = TXmlDoc::Cierre,
              V = TXmlDoc::Vacio;

// A reader opened on the given text, with the folder kept alive beside it.
struct Xml {
    // Must stay before doc: members are destroyed in reverse, so the reader goes before the folder
    // that holds its file.
    TempDir dir;
    TXmlDoc doc;
    explicit Xml(const std::string& texto) {
        dir.write("run.xml", std::vector<unsigned char>(texto.begin(), texto.end()));
        // EXPECT, because a fatal assertion returns from its function and can't be used in a
        // constructor.
        EXPECT_TRUE(doc.Abrir(dir.file("run.xml").c_str()));
    }
};

// Innermost first.
std::vector<std::string> pila(const TXmlDoc& doc) {
    std::vector<std::string> out;
    // The reader must be open, since getPila is null on a closed one. The names are copied, so the
    // result outlives later pops.
    for (const TNodoStr* n = doc.getPila()->getTope(); n; n = n->getSiguiente())
        out.emplace_back(n->getTexto());
    return out;
}

using Tags = std::vector<std::pair<int, std::string>>;

// Every tag up to and including the first error.
Tags tags(TXmlDoc& doc) {
    Tags out;
    char nombre[TXmlDoc::CapacidadNombre];
    int res;
    // Ends for any text, because the end of the file is reported as an error too.
    do {
        res = doc.LeerTag(nombre, TXmlDoc::CapacidadNombre);
        // On an error the other bits and the partial name are dropped, so the expected lists need
        // only {E, ""}.
        out.emplace_back(res & E ? E : res, res & E ? "" : nombre);
    } while (!(res & E));
    return out;
}

} // namespace

TEST(XmlDoc, ClassifiesTagsAndKeepsTheirBareNames) {
    const std::string n20 = "ABCDEFGHIJKLMNOPQRST";
    struct Caso {
        const char* why;
        std::string texto;
        Tags esperado;
    };
    // Each list ends with E, even for well-formed text, because reading past the last tag is an
    // error. An opening tag left unclosed is not reported in itself: the case with n20 ends in the
    // same single E.
    const Caso casos[] = {
        {"opening, empty, closing; text between tags is passed over",
         "x<a>t<b/> <c></c></a>\n",
         {{A, "a"}, {V, "b"}, {A, "c"}, {C, "c"}, {C, "a"}, {E, ""}}},
        {"attributes skipped",
         "<a k=\"1\" j='2'\n><b\tk=\"2\"></b></a>",
         {{A, "a"}, {A, "b"}, {C, "b"}, {C, "a"}, {E, ""}}},
        {"blanks before the name and in a closing tag", "< a></ a >\n", {{A, "a"}, {C, "a"}, {E, ""}}},
        {"a name of 20 characters fits", "<" + n20 + "/><" + n20 + ">", {{V, n20}, {A, n20}, {E, ""}}},
        {"a name of 21 characters is an error", "<" + n20 + "U>\n", {{E, ""}}},
        {"closing and empty together", "<a></a/>\n", {{A, "a"}, {E, ""}}},
        {"closing tag of another element", "<a><b></a>\n", {{A, "a"}, {A, "b"}, {E, ""}}},
        {"closing tag with nothing open", "</a>\n", {{E, ""}}},
        {"tag cut off by the end", "<a><b", {{A, "a"}, {E, ""}}},
        {"no tag at all", "just text", {{E, ""}}},
        {"a declaration and a comment read as opening tags",
         "<?xml version=\"1.0\"?><!-- c --><r/>",
         {{A, "?xml"}, {A, "!--"}, {V, "r"}, {E, ""}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.why);
        Xml x(c.texto);
        EXPECT_EQ(tags(x.doc), c.esperado);
    }
}

TEST(XmlDoc, LongNameIsCutToTheBufferAndReportedAsError) {
    Xml x("<ABCDEFGHIJKLMNOPQRSTUVWXY>\n");
    // Four marked bytes follow the part that LeerTag is told about. The name has 25 letters; 20
    // and the zero fill that part exactly.
    char area[TXmlDoc::CapacidadNombre + 4];
    std::fill(std::begin(area), std::end(area), '#');
    EXPECT_EQ(x.doc.LeerTag(area, TXmlDoc::CapacidadNombre) & E, E);
    EXPECT_STREQ(area, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(std::string(area + TXmlDoc::CapacidadNombre, 4), "####");
    // A tag that fails is not pushed, though its cut name was stored.
    EXPECT_EQ(x.doc.getPila()->getCantidad(), 0);
}

TEST(XmlDoc, TagWithNothingStoredWritesNothingBeforeTheBuffer) {
    struct Caso {
        const char* texto;
        int antes; // complete tags read before the one under test
    };
    // In these texts the tag under test has no name, so a look at the last stored character would
    // reach the byte before the buffer.
    for (const Caso& c : {Caso{"<", 0}, Caso{"<a></", 1}, Caso{"<a></>", 1}}) {
        SCOPED_TRACE(c.texto);
        Xml x(c.texto);
        char nombre[TXmlDoc::CapacidadNombre];
        for (int i = 0; i < c.antes; ++i)
            ASSERT_EQ(x.doc.LeerTag(nombre, TXmlDoc::CapacidadNombre), A);
        // One extra byte in front: the reader gets area + 1, which leaves area[0] as the guard.
        char area[TXmlDoc::CapacidadNombre + 1];
        std::fill(std::begin(area), std::end(area), '#');
        EXPECT_EQ(x.doc.LeerTag(area + 1, TXmlDoc::CapacidadNombre) & E, E);
        EXPECT_EQ(area[0], '#');
        EXPECT_EQ(area[1], '\0');
    }
}

TEST(XmlDoc, FileMayEndRightAfterTheLastClosingTag) {
    // The last byte is the ">" itself; no line feed follows it, so the closing tag must count
    // without reading further.
    Xml x("<Session><Type>T</Type></Session>");
    ASSERT_EQ(x.doc.BuscarTag("Session"), F | A);
    EXPECT_EQ(x.doc.SaltarHastaCierre("Session"), C);
    EXPECT_EQ(x.doc.getPila()->getCantidad(), 0);
    char nombre[TXmlDoc::CapacidadNombre];
    EXPECT_EQ(x.doc.LeerTag(nombre, TXmlDoc::CapacidadNombre) & E, E);
}

TEST(XmlDoc, BuscarTagDescendsThroughNestedElements) {
    Xml x("<a>\n  <z><q>1</q></z>\n  <b k=\"1\">\n    <y/>\n    <c/>\n  </b>\n</a>\n");
    EXPECT_EQ(x.doc.BuscarTag("a"), F | A);
    // z comes first and is passed over with its content; its closing tags do not end the search,
    // because z was opened after a.
    EXPECT_EQ(x.doc.BuscarTag("b"), F | A);
    EXPECT_EQ(x.doc.BuscarTag("c"), F | V);
    // c is missing from the stack because an empty element is never pushed.
    EXPECT_EQ(pila(x.doc), (std::vector<std::string>{"b", "a"}));
}

TEST(XmlDoc, BuscarTagStopsAtTheClosingTagOfTheCurrentElement) {
    Xml x("<r><a><b>1</b><c/></a><x/></r>\n");
    ASSERT_EQ(x.doc.BuscarTag("r"), F | A);
    ASSERT_EQ(x.doc.BuscarTag("a"), F | A);
    // b and c are passed over, then "</a>" is consumed and popped. The result is C and not an
    // error, so the caller can go on in r.
    EXPECT_EQ(x.doc.BuscarTag("x"), C) << "x is a sibling of a, not inside it";
    EXPECT_EQ(pila(x.doc), (std::vector<std::string>{"r"}));
    EXPECT_EQ(x.doc.BuscarTag("x"), F | V) << "the search goes on after the consumed closing tag";
}

TEST(XmlDoc, BuscarTagIsCaseSensitive) {
    Xml x("<r><Run/><run/></r>\n");
    ASSERT_EQ(x.doc.BuscarTag("r"), F | A);
    EXPECT_EQ(x.doc.BuscarTag("run"), F | V);
    // The one match is already behind the reader, so this search runs into "</r>".
    EXPECT_EQ(x.doc.BuscarTag("run"), C);
}

TEST(XmlDoc, SearchThatMustSkipADeclarationOrCommentFails) {
    for (const char* prefijo : {"<?xml version=\"1.0\"?>\n", "<!-- exported -->\n"}) {
        SCOPED_TRACE(prefijo);
        Xml x(std::string(prefijo) + "<Session></Session>\n");
        // The declaration or comment counts as an opening tag with no closing tag. Passing over it
        // therefore swallows Session as its content and runs to the end of the file.
        EXPECT_EQ(x.doc.BuscarTag("Session") & E, E);
    }
}

TEST(XmlDoc, EmptyMarkAfterAnAttributeOpensTheElement) {
    Xml x("<p><c k=\"1\"/></p>\n");
    ASSERT_EQ(x.doc.BuscarTag("p"), F | A);
    // With an attribute in between, the "/" is skipped along with it, so c counts as open and
    // stays on the stack. The "</p>" that follows does not match c, hence the error below.
    EXPECT_EQ(x.doc.BuscarTag("c"), F | A);
    EXPECT_EQ(pila(x.doc), (std::vector<std::string>{"c", "p"}));
    EXPECT_EQ(x.doc.SaltarHastaCierre("p") & E, E);
}

TEST(XmlDoc, SkippedElementWithMismatchedTagIsAnError) {
    Xml x("<r><a><b></a></b><x/></r>\n");
    ASSERT_EQ(x.doc.BuscarTag("r"), F | A);
    // Elements passed over are checked as well: "</a>" arrives while b is on top.
    EXPECT_EQ(x.doc.BuscarTag("x") & E, E);
}

TEST(XmlDoc, SeguirRutaStopsAtTheFirstMissingName) {
    const char* ruta[] = {"Type", "ProgramID"};
    {
        Xml x("<Session><Runs/><Type><ProgramID>Types.CVPType</ProgramID></Type></Session>\n");
        ASSERT_EQ(x.doc.BuscarTag("Session"), F | A);
        // Each name is searched inside the element the previous one opened: Runs is passed over,
        // then Type and ProgramID are entered. The result is that of the last search made.
        EXPECT_EQ(x.doc.SeguirRuta(ruta, 2), F | A);
        EXPECT_EQ(pila(x.doc), (std::vector<std::string>{"ProgramID", "Type", "Session"}));
    }
    {
        Xml x("<Session><Kind><ProgramID>P</ProgramID></Kind></Session>\n");
        ASSERT_EQ(x.doc.BuscarTag("Session"), F | A);
        // Kind is passed over whole, so the ProgramID inside it is not found. The search for Type
        // ends at "</Session>", which is popped and leaves the stack empty.
        EXPECT_EQ(x.doc.SeguirRuta(ruta, 2), C) << "Type is missing, ProgramID is not looked for";
        EXPECT_EQ(x.doc.getPila()->getCantidad(), 0);
    }
}

TEST(XmlDoc, SaltarHastaCierreStopsAtTheNamedClosingTagAtThisLevelOrAbove) {
    Xml x("<Run><Signals><Signal><Name>Force</Name><Data>1 2</Data></Signal></Signals><Tail/></Run>\n");
    ASSERT_EQ(x.doc.BuscarTag("Run"), F | A);
    const char* ruta[] = {"Signals", "Signal", "Name"};
    ASSERT_EQ(x.doc.SeguirRuta(ruta, 3), F | A);
    // Name, Signal and Signals are open here. The closing tags of the inner two and the whole of
    // Data go by before the named one is reached.
    EXPECT_EQ(x.doc.SaltarHastaCierre("Signals"), C);
    EXPECT_EQ(pila(x.doc), (std::vector<std::string>{"Run"}));
    EXPECT_EQ(x.doc.BuscarTag("Tail"), F | V);
}

TEST(XmlDoc, SaltarElementoEndsAfterTheMatchingClosingTag) {
    // The inner element has the same name, so stopping at the first "</a>" would be too early: the
    // end is found by depth, not by name.
    Xml x("<a><a><b/></a><c>t</c></a><d/>\n");
    char nombre[TXmlDoc::CapacidadNombre];
    ASSERT_EQ(x.doc.LeerTag(nombre, TXmlDoc::CapacidadNombre), A);
    EXPECT_EQ(x.doc.SaltarElemento(), C);
    EXPECT_EQ(x.doc.getPila()->getCantidad(), 0);
    EXPECT_EQ(x.doc.LeerTag(nombre, TXmlDoc::CapacidadNombre), V);
    EXPECT_STREQ(nombre, "d");
}

TEST(XmlDoc, LeerTextoReadsOneWord) {
    struct Caso {
        const char* why;
        const char* contenido;
        int n;
        int res;
        const char* texto;
    };
    const Caso casos[] = {
        {"a number", "12.5</v>", 20, 0, "12.5"},
        {"blanks around it", "\n  12.5 \n</v>", 20, 0, "12.5"},
        {"empty content", "</v>", 20, 0, ""},
        {"content that starts with a tag", "<w/></v>", 20, 0, ""},
        {"n - 1 characters fit", "1234567890123456789</v>", 20, 0, "1234567890123456789"},
        {"overflow cuts the word", "12345678901234567890</v>", 20, 1, "1234567890123456789"},
        {"end of file", "12.5", 20, 1, "12.5"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.why);
        Xml x(std::string("<v>") + c.contenido);
        ASSERT_EQ(x.doc.BuscarTag("v"), F | A);
        char buffer[32];
        // The buffer is longer than n, so the mark at index n shows whether LeerTexto wrote one
        // byte too many.
        std::fill(std::begin(buffer), std::end(buffer), '#');
        // 0 means success here and 1 a cut word or the end of the file. Empty content also gives
        // 0, with an empty string.
        EXPECT_EQ(x.doc.LeerTexto(buffer, c.n), c.res);
        EXPECT_STREQ(buffer, c.texto);
        EXPECT_EQ(buffer[c.n], '#');
    }
}

TEST(XmlDoc, LeerTextoReadsConsecutiveSamples) {
    Xml x("<Data> 0.1 -0.2\n3e-1\t</Data>\n");
    ASSERT_EQ(x.doc.BuscarTag("Data"), F | A);
    std::vector<std::string> palabras;
    char buffer[20];
    // Both conditions are needed: a non-zero result stops at a failure, the empty string at the
    // next tag, which also gives 0.
    while (x.doc.LeerTexto(buffer, 20) == 0 && buffer[0] != '\0')
        palabras.emplace_back(buffer);
    EXPECT_EQ(palabras, (std::vector<std::string>{"0.1", "-0.2", "3e-1"}));
    // Finding the closing tag here proves that LeerTexto left it unread when it stopped.
    EXPECT_EQ(x.doc.SaltarHastaCierre("Data"), C);
}

TEST(XmlDoc, ClosedReaderReportsErrorsAndHasNoStack) {
    TempDir dir;
    TXmlDoc doc;
    EXPECT_FALSE(doc.Abrir(dir.file("missing.xml").c_str()));
    EXPECT_EQ(doc.getPila(), nullptr);
    char buffer[TXmlDoc::CapacidadNombre];
    EXPECT_EQ(doc.LeerTag(buffer, TXmlDoc::CapacidadNombre) & E, E);
    EXPECT_EQ(doc.BuscarTag("a") & E, E);
    EXPECT_EQ(doc.LeerTexto(buffer, TXmlDoc::CapacidadNombre), 1);
    EXPECT_STREQ(buffer, "");
}

TEST(XmlDoc, ClosingDropsTheStackAndReopeningStartsAgain) {
    Xml x("<a><b></b></a>\n");
    ASSERT_EQ(x.doc.BuscarTag("a"), F | A);
    ASSERT_EQ(x.doc.BuscarTag("b"), F | A);
    x.doc.Cerrar();
    EXPECT_EQ(x.doc.getPila(), nullptr);
    // The folder inside x still exists, so the same file can be opened again; the reader must
    // forget that a and b were open.
    ASSERT_TRUE(x.doc.Abrir(x.dir.file("run.xml").c_str()));
    EXPECT_EQ(x.doc.BuscarTag("a"), F | A);
    EXPECT_EQ(pila(x.doc), (std::vector<std::string>{"a"}));
}

TEST(ListaStrs, PushesCopiesAndPopsInReverse) {
    // A capacity of 4 holds three characters and the zero, so "toolong" is kept as "too".
    TListaStrs lista(4);
    char nombre[] = "ab";
    EXPECT_EQ(lista.Apilar(nombre), 1);
    nombre[0] = 'X';
    EXPECT_EQ(lista.Apilar("toolong"), 2);
    EXPECT_EQ(lista.Apilar("xyz"), 3);
    char buffer[8] = "stale";
    // Desapilar returns how many names are left. The name is removed even when the buffer has room
    // for only part of it.
    EXPECT_EQ(lista.Desapilar(buffer, 2), 2);
    EXPECT_STREQ(buffer, "x") << "cut to the buffer it is copied into";
    EXPECT_EQ(lista.Desapilar(buffer, 8), 1);
    EXPECT_STREQ(buffer, "too") << "names are cut to the capacity minus the zero";
    EXPECT_EQ(lista.Desapilar(buffer, 8), 0);
    EXPECT_STREQ(buffer, "ab") << "the stack holds its own copy";
    // 0 also came back from popping the last name, so the result alone does not tell an empty
    // stack.
    EXPECT_EQ(lista.Desapilar(buffer, 8), 0);
    EXPECT_STREQ(buffer, "ab") << "an empty stack leaves the buffer alone";
}

TEST(ListaStrs, VaciarDropsADeepStack) {
    TListaStrs lista(21);
    // Deep enough that freeing the nodes by recursion, one call per node, could exhaust the call
    // stack.
    for (int i = 0; i < 200000; ++i)
        lista.Apilar("Signal");
    lista.Vaciar();
    EXPECT_EQ(lista.getCantidad(), 0);
    EXPECT_EQ(lista.getTope(), nullptr);
    EXPECT_EQ(lista.Apilar("Run"), 1);
}
