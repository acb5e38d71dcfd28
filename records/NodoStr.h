#pragma once
// One name of the XML reader's stack of open elements.

class TNodoStr {
public:
    // Copies at most capacidad - 1 characters of texto into a block of capacidad bytes, always terminated.
    TNodoStr(const char* texto, int capacidad, TNodoStr* siguiente);
    ~TNodoStr();
    TNodoStr(const TNodoStr&) = delete;
    TNodoStr& operator=(const TNodoStr&) = delete;

    const char* getTexto() const { return texto_; }
    TNodoStr* getSiguiente() const { return siguiente_; }

private:
    char* texto_;
    TNodoStr* siguiente_;
};
