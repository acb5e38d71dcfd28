#include "records/XmlDoc.h"

#include "records/SafeSave.h"

#include <cstring>

TXmlDoc::~TXmlDoc() {
    Cerrar();
}

bool TXmlDoc::Abrir(const AnsiString& nombre) {
    Cerrar();
    // Text and binary mode read alike here; a CR of a CR LF pair is a blank anyway.
    archivo_ = AbrirParaLeer(nombre);
    if (!archivo_) return false;
    actual_ = 0;
    LeerCaracter();
    pila_ = std::make_unique<TListaStrs>(CapacidadNombre);
    return true;
}

void TXmlDoc::Cerrar() {
    if (archivo_) std::fclose(archivo_);
    archivo_ = nullptr;
    actual_ = -1;
    anterior_ = -1;
    pila_.reset();
}

int TXmlDoc::LeerCaracter() {
    anterior_ = actual_;
    actual_ = archivo_ ? std::getc(archivo_) : -1;
    if (actual_ == EOF) actual_ = -1;
    return actual_;
}

bool TXmlDoc::EsBlanco(int c) {
    return c == ' ' || (c >= 9 && c <= 13);
}

// Stages: 0 the character after "<", 1 blanks before the name, 2 the name, 3 the rest up to ">".
// The name stage stores the character that ends it too; that one becomes the terminating zero.
TXmlDoc::TagLeido TXmlDoc::RecorrerTag(char* buffer, int n) {
    TagLeido t;
    while (actual_ != '<' && actual_ != -1)
        LeerCaracter();
    int guardados = 0;
    int etapa = 0;
    if (actual_ == '<') {
        while (!t.completo && LeerCaracter() != -1) {
            const int c = actual_;
            if (etapa == 0) {
                etapa = 1;
                if (c == '/') {
                    t.cierre = true;
                    continue;
                }
            }
            if (etapa == 1) {
                if (EsBlanco(c)) continue;
                etapa = 2;
            }
            if (etapa == 2) {
                if (c == '>' && anterior_ == '/') {
                    t.vacio = t.completo = true;
                    continue;
                }
                if (guardados < n)
                    buffer[guardados++] = static_cast<char>(c);
                else
                    t.desborde = true;
                if (c == '>')
                    t.completo = true;
                else if (EsBlanco(c))
                    etapa = 3;
                continue;
            }
            if (c == '>') t.completo = true;
        }
    }
    // A tag cut off before anything was stored leaves an empty name, never a write before the buffer.
    if (guardados > 0)
        buffer[guardados - 1] = '\0';
    else if (n > 0)
        buffer[0] = '\0';
    if (t.completo) LeerCaracter();
    return t;
}

int TXmlDoc::LeerTag(char* buffer, int n) {
    if (!buffer) n = 0;
    const TagLeido t = RecorrerTag(buffer, n);

    int res = 0;
    if (t.cierre) res |= Cierre;
    if (t.vacio) res |= Vacio;
    if (t.cierre && t.vacio)
        res |= Error;
    else if (!t.cierre && !t.vacio)
        res |= Apertura;
    // A complete tag may be the last thing in the file; only a tag cut off by the end is an error.
    if (t.desborde || !t.completo) res |= Error;
    // A closed reader never gets past here: without a file every tag is cut off by the end.
    if ((res & Error) || t.vacio) return res;

    const char* nombre = n > 0 ? buffer : "";
    if (!t.cierre) {
        pila_->Apilar(nombre);
        return res;
    }
    const TNodoStr* tope = pila_->getTope();
    const bool coincide = tope && std::strcmp(tope->getTexto(), nombre) == 0;
    pila_->Desapilar(nullptr, 0);
    return coincide ? res : res | Error;
}

int TXmlDoc::BuscarTag(const char* nombre) {
    if (!nombre) nombre = "";
    char buffer[CapacidadNombre];
    int res;
    do {
        res = LeerTag(buffer, CapacidadNombre);
        if (res & (Cierre | Error)) break;
        if (std::strcmp(buffer, nombre) == 0)
            res |= Encontrado;
        else if ((res & Apertura) && (SaltarElemento() & Error))
            res |= Error;
    } while (!(res & (Encontrado | Error)));
    return res;
}

int TXmlDoc::SeguirRuta(const char* const* nombres, int cant) {
    int res = 0;
    for (int i = 0; nombres && i < cant; ++i) {
        res = BuscarTag(nombres[i]);
        if (!(res & Encontrado)) break;
    }
    return res;
}

int TXmlDoc::SaltarElemento() {
    char buffer[CapacidadNombre];
    int profundidad = 1;
    int res;
    do {
        res = LeerTag(buffer, CapacidadNombre);
        if (res & Apertura)
            ++profundidad;
        else if (res & Cierre)
            --profundidad;
    } while (profundidad >= 1 && !(res & Error));
    return res;
}

int TXmlDoc::SaltarHastaCierre(const char* nombre) {
    if (!nombre) nombre = "";
    char buffer[CapacidadNombre];
    int res;
    for (;;) {
        res = LeerTag(buffer, CapacidadNombre);
        if (res & Error) break;
        if (res & Apertura) {
            res |= SaltarElemento() & Error;
            if (res & Error) break;
        } else if ((res & Cierre) && std::strcmp(buffer, nombre) == 0) {
            break;
        }
    }
    return res;
}

int TXmlDoc::LeerTexto(char* buffer, int n) {
    if (!buffer) n = 0;
    while (EsBlanco(actual_))
        LeerCaracter();
    bool desborde = false;
    int guardados = 0;
    while (actual_ != -1 && actual_ != '<' && !EsBlanco(actual_)) {
        if (guardados < n - 1)
            buffer[guardados++] = static_cast<char>(actual_);
        else
            desborde = true;
        LeerCaracter();
    }
    if (n > 0) buffer[guardados] = '\0';
    return (desborde || actual_ == -1) ? 1 : 0;
}
