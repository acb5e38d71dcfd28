#pragma once
// Small forward-only reader of XML-like text, enough for the foreign test import: one tag at a time, a stack
// of open element names to check that closing tags match, searches among the children of the current
// element, skips and one word of text. No tree, attributes, entities, declarations, comments or CDATA:
// a declaration or a comment reads as an opening tag named by its first word that is never closed.
// Works on single bytes; no encoding declaration is honoured.

#include "platform/vcl/AnsiString.h"
#include "records/ListaStrs.h"

#include <cstdio>
#include <memory>

class TXmlDoc {
public:
    // Result bits of the tag operations and of those built on them.
    static constexpr int Error = 1;      // end of file, name too long, unmatched closing tag, malformed tag
    static constexpr int Encontrado = 2; // searches only
    static constexpr int Apertura = 4;
    static constexpr int Cierre = 8;
    static constexpr int Vacio = 16; // "/" right after the name, just before ">"

    // Names of up to 20 characters, plus the terminating zero.
    static constexpr int CapacidadNombre = 21;

    TXmlDoc() = default;
    ~TXmlDoc();
    TXmlDoc(const TXmlDoc&) = delete;
    TXmlDoc& operator=(const TXmlDoc&) = delete;

    // Reads the first character and starts an empty stack on success; a file already open is closed first.
    bool Abrir(const AnsiString& nombre);
    void Cerrar();
    // Returns the new look-ahead: 0..255, or -1 at the end of the file or when closed.
    int LeerCaracter();
    static bool EsBlanco(int c);

    // Reads the next tag; its bare name goes into buffer, which holds n bytes with the zero (a longer name
    // is cut and is an error). An opening tag is pushed, a closing tag pops and must match.
    int LeerTag(char* buffer, int n);
    // Looks for an element among the following children of the current element, skipping others whole.
    // Stops with Encontrado (the tag may be Vacio), with Cierre after consuming the parent's closing tag, or
    // with Error.
    int BuscarTag(const char* nombre);
    // BuscarTag for each name in turn; stops at the first one not found and returns that search's bits.
    int SeguirRuta(const char* const* nombres, int cant);
    // Right after an opening tag: reads up to and including its matching closing tag.
    int SaltarElemento();
    // Reads up to and including the first closing tag named nombre, at this level or above.
    int SaltarHastaCierre(const char* nombre);
    // One word: leading blanks skipped, then up to a blank, "<" or the end; at most n - 1 characters and a
    // zero. 1 when the word was cut or the end of the file was reached, else 0.
    int LeerTexto(char* buffer, int n);

    // Names of the open elements, innermost on top; null when closed.
    const TListaStrs* getPila() const { return pila_.get(); }

private:
    struct TagLeido {
        bool cierre = false, vacio = false, desborde = false, completo = false;
    };
    // Reads one tag up to and including its ">" and stores its bare name.
    TagLeido RecorrerTag(char* buffer, int n);

    std::FILE* archivo_ = nullptr;
    int actual_ = -1;
    int anterior_ = -1;
    std::unique_ptr<TListaStrs> pila_;
};
