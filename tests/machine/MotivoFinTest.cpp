/*
 * Checks the text shown for each reason why a test ended, in English (language 0) and in Spanish
 * (language 1). A table pairs reason codes with their bare texts in UTF-8, and a helper turns each
 * text into the framed form that the program returns. One test walks the table; the other takes
 * codes outside it and expects an empty string. A new message therefore needs a row in the table,
 * and its code must not stay in the silent list.
 */
#include "machine/MotivoFin.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Ten blanks, put on both sides of a text. A change in the width of the frame has to be made here
// as well.
const std::string kMarco = "          ";

// Builds the expected bytes. The literal is UTF-8, so it goes through AnsiString to get the same
// encoding as the returned message; otherwise an accented letter, two bytes in UTF-8, could not be
// compared byte for byte.
std::string Enmarcado(const char* utf8) {
    return kMarco + AnsiString::FromUtf8(utf8).c_str() + kMarco;
}

struct Caso {
    std::int32_t motivo;
    const char* ingles;
    const char* castellano; // nullptr: only the English text is checked
};

// Both source tables appear: Mensajes rows are stored framed, TextosLiterales rows are framed on the way out.
const Caso kCasos[] = {
    {0, "Unknown end of execution", "Final de ejecución desconocido"},
    {4, "Check communication port", "Chequear el puerto de comunicación"},
    {5, "Check the connection to the machine", "Chequear la conexión con la máquina"},
    {6, "Command acknowledgement not received", "Notificación de recepción de comando no recibida"},
    {7, "Circular input buffer overflow", nullptr},
    {8, "Measuring buffer overflow", "Buffer de medición desbordado"},
    {9, "Processing buffer overflow", nullptr},
    {10, "Check the configured maximum frequency of the AC Motor Drive", nullptr},
    {11, "The specified velocity produces an overflow in the time count", nullptr},
    {12, "Please unload the cell before starting the test", nullptr},
    {13, "The force exceeded the allowed maximum", nullptr},
    {14, "The position curve is not like the expected", nullptr},
    {15, "Position signal overflow", nullptr},
    {16, "The measured frequency exceeded the configured maximum", nullptr},
    {17, "The machine stroke is out of range", "Carrera fuera de rango"},
    {18, "The machine stroke is unstable", "Carrera inestable"},
    {19, "AC Motor Drive frequency command overflow", nullptr},
    {20, "The frequency is unstable", "Frecuencia inestable"},
    {21, "Test out of range", nullptr},
    {22, "Temperature not available", nullptr},
    {23, "The test set requires temperature measurement", nullptr},
    {24, "Preload could not be measured", nullptr},
    {25, "No file", "No hay archivo"},
    {26, "The zero position of the traverse is unknown", nullptr},
    {27, "The zero position of the traverse has already been located", nullptr},
    {28, "Position limit of the traverse", nullptr},
    {29, "The absolute positioning is not enabled", nullptr},
    {30, "The initial position of the traverse must be outside the test stroke", nullptr},
    {31, "The direction of the traverse is not as expected", nullptr},
    {32, "The program state is unknown", nullptr},
    {33, "This test can not be executed in the acquisition connected", nullptr},
    {34, "Test disabled", "Ensayo deshabilitado"},
    {35, "Tracking data interrupted", nullptr},
    {36, "Movement below the minimum speed", nullptr},
    {37, "The speed command reached its maximum value", nullptr},
    {38, "The speed command reached its minimum value", nullptr},
    {39, "There is no valid machine configuration", "No hay configuración de máquina válida"},
    {41, "Not enough machines for selected test", "No hay suficientes máquinas para el ensayo seleccionado"},
};

TEST(MotivoFin, EveryReasonWithAMessageShowsItFramedByTenBlanksInBothLanguages) {
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.motivo);
        EXPECT_EQ(std::string(MensajeMotivoFin(c.motivo, 0).c_str()), Enmarcado(c.ingles));
        // Rows without a Spanish text skip this check, since a null pointer must not reach
        // Enmarcado.
        if (c.castellano) {
            EXPECT_EQ(std::string(MensajeMotivoFin(c.motivo, 1).c_str()), Enmarcado(c.castellano));
        }
    }
}

TEST(MotivoFin, NormalEndsOperatorStopsAndUnknownCodesAreSilent) {
    // 40 is the gap in the table between 39 and 41, and 42 is the first code past its end. The
    // result must have length 0, not twenty blanks: a code without a message gets no frame either.
    for (std::int32_t motivo : {1, 2, 3, 40, 42, 255, -1}) {
        SCOPED_TRACE(motivo);
        EXPECT_EQ(MensajeMotivoFin(motivo, 0).Length(), 0);
        EXPECT_EQ(MensajeMotivoFin(motivo, 1).Length(), 0);
    }
}

} // namespace
