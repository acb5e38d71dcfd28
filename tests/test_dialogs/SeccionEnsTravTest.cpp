// The static section driven through its controls: block B as OK stores it in the default file, read back as
// bytes at their offsets, or the message of the first failing check with the file left as it was; and the
// section's enable rules as the operator meets them.

#include "tests/test_dialogs/BancoDialogo.h"

#include "records/ConformEnsTrav.h"

namespace {

using namespace banco;

// Block B in a saved file.
constexpr std::size_t kFlagsB = kB, kTipoB = kB + 4, kFuerzaIni = kB + 8, kPosIni = kB + 16,
                      kVelPos = kB + 24;
// Doubles, so neighbours lie 8 bytes apart. A field inserted into block B shifts these offsets,
// and the stored-value checks with them.
constexpr std::size_t kPrecarga = kB + 32, kRango = kB + 40, kDelta = kB + 48, kVelMed = kB + 56;
// kCantPtos is an integer, yet the points start 8 bytes after it, aligned as doubles. Six points
// of 8 bytes fill kB + 80 to kB + 127, which puts kDistReg at 128.
constexpr std::size_t kTasa = kB + 64, kCantPtos = kB + 72, kPtos = kB + 80, kDistReg = kB + 128;
constexpr std::size_t kVelReg = kB + 136, kInsercion = kB + 144, kRemocion = kB + 152, kSensor = kB + 160;

// The defaults of block B: compression, positioning by force, return at the end.
constexpr std::uint32_t kFlagsDefecto = kEnsTravCompresion | kEnsTravPosicionarFuerza | kEnsTravRegresoFinal;

class EnsTrav : public BancoDialogo {
protected:
    // The static kind chosen, then what the case types.
    std::function<void()> EnEstatico(std::function<void()> hacer) {
        // hacer is captured by value, because the returned function is kept in the case table and
        // runs after this call has ended. The kind comes first, so that the actions work on the
        // static section.
        return [this, hacer] {
            Elegir(dlg->ComboBoxTipoEns, kEnsayoEstatico);
            hacer();
        };
    }
    // The external sensor ticked, the range and the two extensometer points typed.
    void Extensometro(const std::string& rango, const std::string& insercion, const std::string& remocion) {
        // Marcar clicks, so the sensor box must be clear on entry or this would clear it; two
        // cases below use that and click once more. The tick comes before the points, whose edits
        // are disabled while the sensor is unused.
        Marcar(Estatico().CheckBoxUsarSensorAnalogico);
        Escribir(Estatico().EditRangoMed_EnsEst, rango);
        Escribir(Estatico().TextEditPuntoInsercionExtensometro, insercion);
        Escribir(Estatico().TextEditPuntoRemocionExtensometro, remocion);
    }
    // With extensometer points the sensor's use lets through on the default range of 50 mm.
    void Sensor(const std::string& numero) {
        // 5 and 45 lie within 5 % and 95 % of 50 mm, that is 2.5 to 47.5, so a refusal can only be
        // about the number. Leading digits count: 2x gives 2 and abc gives 0. 4294967298 is 2^32 +
        // 2, which cut to 32 bits would pass as 2, so it has to be refused.
        Extensometro("50", "5", "45");
        Escribir(Estatico().TextEditUsarSensorAnalogico, numero);
    }
    void Puntos(std::vector<std::string> puntos) {
        // The count is chosen first because it enables the edits: with n points only the first n
        // rows take typing. The list's index equals the count, entry 0 being no points, and six is
        // the highest a case can ask for.
        Elegir(Estatico().ComboBoxCantPtosReg, static_cast<int>(puntos.size()));
        for (std::size_t i = 0; i < puntos.size(); ++i)
            Escribir(Estatico().PtoRegEdits[i], puntos[i]);
    }
};

// A case expects either a message or stored values, not both. Some limits are open and some
// closed: a positioning force of 1000 kgf is refused and 999.9 stored, while extensometer points
// at exactly 5 % and 95 % of the range are let through.
TEST_F(EnsTrav, OkStoresBlockBAsTypedOrShowsTheFirstFailingCheckAndLeavesTheFileAlone) {
    const std::uint32_t estatico = kOpcEnsayoEstatico;
    // Lets a case start from a block B other than the defaults, as two sensor cases do: a stored 3
    // must become 0 when abc is typed, and a stored 2 must survive a typed 9 while the sensor is
    // unused.
    auto bloque = [](std::function<void(TConformEnsTrav&)> f) {
        return [f] { f(ArchivoDefault->Config.ConformEnsTrav); };
    };
    // The padding is part of the text. This message is compared literally, without Enmarcado, so
    // the spaces must match too.
    const std::string rangoSensor = "          Sensor range is 0 through  3        ";
    const std::string repetidos = Enmarcado("Repeated register points");

    const CasoOk casos[] = {
        {"the defaults, as shown",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([] {}),
         "",
         {{kTipo, 'i', 1},
          {kFlagsB, 'u', kFlagsDefecto},
          {kTipoB, 'i', 0},
          {kFuerzaIni, 'd', 1},
          {kPosIni, 'd', 10},
          {kVelPos, 'd', 4},
          {kPrecarga, 'd', 20},
          {kRango, 'd', 50},
          {kVelMed, 'd', 0.5},
          {kTasa, 'd', 0},
          {kCantPtos, 'i', 0},
          {kDistReg, 'd', 40},
          {kVelReg, 'd', 4}}},
        {"traction, type 1 in imperial units: forces read in lbf",
         estatico,
         0,
         1,
         nullptr,
         EnEstatico([this] {
             Marcar(Estatico().RadioButtonEnsTravTrac);
             // Chosen before the rate is typed, as type 0 leaves the rate edit disabled.
             Elegir(Estatico().ComboBoxEnsTravTipo, 1);
             // Stored values are metric: 100 lbf x 0.45359237 = 45.359237 kgf, a rate of 2 gives
             // 0.90718474, and 0.1 in/s x 25.4 = 2.54 mm/s.
             Escribir(Estatico().EditRangoMed_EnsEst, "100");
             Escribir(Estatico().TextEditTasaDeFuerza, "2");
             Escribir(Estatico().EditEnsTravPosicVel, "0.1");
         }),
         "",
         {{kFlagsB, 'u', kEnsTravPosicionarFuerza | kEnsTravRegresoFinal},
          {kTipoB, 'i', 1},
          {kRango, 'd', 45.359237},
          {kTasa, 'd', 0.90718474},
          {kVelPos, 'd', 2.54}}},
        {"imperial type 3: a range of 11 lbf is below 5 kgf",
         estatico,
         0,
         1,
         nullptr,
         EnEstatico([this] {
             Elegir(Estatico().ComboBoxEnsTravTipo, 3);
             // Type 3 measures force but preloads by length, so the preload is labelled in inches
             // while range and points are in lbf. The labels are read inside the action, before OK
             // is pressed.
             EXPECT_EQ(Estatico().LabelEnsTravMedPrecarga->getCaption(), "Preload [in]:");
             EXPECT_EQ(Estatico().LabelRangoMedicion->getCaption(), "Range [lbf]");
             EXPECT_EQ(Estatico().PtoRegUnidades[5]->getCaption(), "lbf");
             EXPECT_TRUE(Estatico().TextEditTasaDeFuerza->getEnabled());
             // 11 lbf is 4.9895 kgf, under the limit of 5. The message shows the limit converted:
             // 5 / 0.45359237 = 11.023 lbf.
             Escribir(Estatico().EditRangoMed_EnsEst, "11");
         }),
         Enmarcado("Measuring range must be greater than 11.023 lbf"),
         {}},

        // Preload.
        {"no preload, for a force type",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([this] { Escribir(Estatico().EditEnsTravMedPrecarga, "0"); }),
         "",
         {{kPrecarga, 'd', 0}}},
        {"no preload, for a length type",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([this] {
             // Type 2 turns the preload into a length. 0 means none and is let through for force
             // and length alike; the minimum of 5 kgf or 1 mm applies to other values.
             Elegir(Estatico().ComboBoxEnsTravTipo, 2);
             Escribir(Estatico().EditEnsTravMedPrecarga, "0");
         }),
         "",
         {{kTipoB, 'i', 2}, {kPrecarga, 'd', 0}}},
        {"a force preload below 5 kgf",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([this] { Escribir(Estatico().EditEnsTravMedPrecarga, "4"); }),
         Enmarcado("Preload must be greater than or equal to 5 kgf"),
         {}},
        {"a length preload below 1 mm",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([this] {
             // Under type 0 the 0.5 would be held against 5 kgf, so the type has to be chosen for
             // the limit of 1 mm to apply.
             Elegir(Estatico().ComboBoxEnsTravTipo, 2);
             Escribir(Estatico().EditEnsTravMedPrecarga, "0.5");
         }),
         Enmarcado("Preload must be greater than or equal to 1 mm"),
         {}},

        // Positioning.
        {"a positioning force of the maximum force",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([this] { Escribir(Estatico().EditEnsTravFueInit, "1000"); }),
         Enmarcado("Positioning force must be less than 1000 kgf"),
         {}},
        {"just below it",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([this] { Escribir(Estatico().EditEnsTravFueInit, "999.9"); }),
         "",
         {{kFuerzaIni, 'd', 999.9}}},
        {"a positioning force of 0",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([this] { Escribir(Estatico().EditEnsTravFueInit, "0"); }),
         Enmarcado("Positioning force must be greater than 0 kgf"),
         {}},
        {"absolute position 0",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([this] {
             // Choosing the absolute position clears the positioning-by-force flag, so compression
             // and return remain. 0 is let through here, whereas a positioning force of 0 is
             // refused.
             Marcar(Estatico().RadioButtonEnsTravPosAbsInit);
             Escribir(Estatico().EditEnsTravPosAbsInit, "0");
         }),
         "",
         {{kFlagsB, 'u', kEnsTravCompresion | kEnsTravRegresoFinal}, {kPosIni, 'd', 0}}},
        {"absolute position chosen by the keyboard: its edit takes the typing",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([this] {
             // The space key must do what a click does: switch the flag and enable the position
             // edit, which is disabled while positioning goes by force.
             Tecla(Estatico().RadioButtonEnsTravPosAbsInit, VK_SPACE);
             Escribir(Estatico().EditEnsTravPosAbsInit, "12");
         }),
         "",
         {{kFlagsB, 'u', kEnsTravCompresion | kEnsTravRegresoFinal}, {kPosIni, 'd', 12}}},
        {"a negative absolute position",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([this] {
             Marcar(Estatico().RadioButtonEnsTravPosAbsInit);
             Escribir(Estatico().EditEnsTravPosAbsInit, "-1");
         }),
         Enmarcado("Positioning distance must be greater than 0 mm"),
         {}},
        {"a positioning velocity below the traverse's",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([this] { Escribir(Estatico().EditEnsTravPosicVel, "0.05"); }),
         Enmarcado("The velocity of the traverse must be greater than 0.1 mm/s"),
         {}},

        // Register points.
        {"three ascending points; rows 4 to 6 are not read",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([this] {
             // Six strings set the count to six, which enables all the rows so that the bad texts
             // can be typed.
             Puntos({"1", "2", "3", "x", "", "-5"});
             // Lowering the count leaves the bad texts in rows 4 to 6. Were OK to read them, x
             // would fail as a number and the case would end in a message.
             Elegir(Estatico().ComboBoxCantPtosReg, 3);
         }),
         "",
         {{kCantPtos, 'i', 3}, {kPtos, 'd', 1}, {kPtos + 8, 'd', 2}, {kPtos + 16, 'd', 3}}},
        {"10, 10, 20",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([this] {
             // An equal neighbour has its own message, apart from the one for falling order in the
             // next case.
             Puntos({"10", "10", "20"});
         }),
         repetidos,
         {}},
        {"10, 5, 20",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([this] {
             Puntos({"10", "5", "20"});
         }),
         Enmarcado("The configured points to register during the test must be in ascending order"),
         {}},
        {"-1 first",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([this] { Puntos({"-1"}); }),
         Enmarcado("Register points out of range"),
         {}},
        {"a point that is no number",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([this] {
             Puntos({"1", "two"});
         }),
         Enmarcado("Invalids register points"),
         {}},

        // Extensometer points, range 100 mm, within 5 % and 95 % of it while the sensor is used.
        {"insertion 4",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([this] { Extensometro("100", "4", "95"); }),
         Enmarcado("Invalid extensometer configuration"),
         {}},
        {"insertion 5, removal 95",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([this] { Extensometro("100", "5", "95"); }),
         "",
         {{kInsercion, 'd', 5},
          {kRemocion, 'd', 95},
          {kFlagsB, 'u', kFlagsDefecto | kEnsTravSensorAnalogico}}},
        {"removal 96",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([this] { Extensometro("100", "5", "96"); }),
         Enmarcado("Invalid extensometer configuration"),
         {}},
        {"insertion after removal",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([this] { Extensometro("100", "50", "40"); }),
         Enmarcado("Invalid extensometer configuration"),
         {}},
        {"without the sensor the same points only need to parse",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([this] {
             // The helper ticks the sensor and the next click clears it. Insertion 50 after
             // removal 40 was refused with the sensor in use; without it both are stored as typed
             // and the sensor flag stays out.
             Extensometro("100", "50", "40");
             Marcar(Estatico().CheckBoxUsarSensorAnalogico);
         }),
         "",
         {{kInsercion, 'd', 50}, {kRemocion, 'd', 40}, {kFlagsB, 'u', kFlagsDefecto}}},
        {"a point that is no number, sensor or not",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([this] {
             // The same two clicks, but the text cannot be converted: dropping the sensor lifts
             // the limits and the order, not the need for numbers.
             Extensometro("100", "5", "far");
             Marcar(Estatico().CheckBoxUsarSensorAnalogico);
         }),
         Enmarcado("Invalid extensometer configuration"),
         {}},

        // Sensor numbers.
        {"sensor 3",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([this] { Sensor("3"); }),
         "",
         {{kSensor, 'i', 3}, {kFlagsB, 'u', kFlagsDefecto | kEnsTravSensorAnalogico}}},
        {"sensor 4", estatico, 0, 0, nullptr, EnEstatico([this] { Sensor("4"); }), rangoSensor, {}},
        {"sensor -1", estatico, 0, 0, nullptr, EnEstatico([this] { Sensor("-1"); }), rangoSensor, {}},
        {"2x reads as 2",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([this] { Sensor("2x"); }),
         "",
         {{kSensor, 'i', 2}}},
        {"abc reads as 0",
         estatico,
         0,
         0,
         bloque([](TConformEnsTrav& b) { b.NroSensorExterno = 3; }),
         EnEstatico([this] { Sensor("abc"); }),
         "",
         {{kSensor, 'i', 0}}},
        {"digits past 32 bits do not wrap into range",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([this] { Sensor("4294967298"); }),
         rangoSensor,
         {}},
        {"sensor unused: its number is kept",
         estatico,
         0,
         0,
         bloque([](TConformEnsTrav& b) { b.NroSensorExterno = 2; }),
         EnEstatico([this] { Escribir(Estatico().TextEditUsarSensorAnalogico, "9"); }),
         "",
         {{kSensor, 'i', 2}, {kFlagsB, 'u', kFlagsDefecto}}},

        // Return.
        {"return cleared: a distance that is no number is not read",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([this] {
             // Typed before the box is cleared, because clearing it disables this edit. The stored
             // distance stays at its default of 40.
             Escribir(Estatico().EditEnsTravDistRegreso, "far");
             Marcar(Estatico().CheckBoxEnsTravRegreso);
         }),
         "",
         {{kFlagsB, 'u', kEnsTravCompresion | kEnsTravPosicionarFuerza}, {kDistReg, 'd', 40}}},
        {"return cleared: a return velocity that is no number is still refused",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([this] {
             // Here the order is free: the velocity edit stays enabled without the return, and OK
             // reads it in either state. Its message, like the sensor's, is compared with its own
             // padding.
             Marcar(Estatico().CheckBoxEnsTravRegreso);
             Escribir(Estatico().Edit_EnsEst_VelRegr, "slow");
         }),
         "          \"Return at the end of the test\" - Velocity invalid         ",
         {}},
        {"a negative return distance",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([this] { Escribir(Estatico().EditEnsTravDistRegreso, "-1"); }),
         Enmarcado("The displacement of the traverse must be greater than 0 mm"),
         {}},
        {"a return velocity above the traverse's",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([this] { Escribir(Estatico().Edit_EnsEst_VelRegr, "10"); }),
         Enmarcado("The velocity of the traverse must be less than 9 mm/s"),
         {}},

        // Breaking delta, read only while its box is ticked.
        {"delta 100 %",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([this] {
             // The edit is in percent and the file holds a fraction: 100 becomes 1, the upper
             // limit, which is still accepted.
             Marcar(Estatico().CheckBoxDeltaFuerzaRotura);
             Escribir(Estatico().EditDeltaFueFinMed_EnsEst, "100");
         }),
         "",
         {{kFlagsB, 'u', kFlagsDefecto | kEnsTravFinRotura}, {kDelta, 'd', 1}}},
        {"delta 101 %",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([this] {
             Marcar(Estatico().CheckBoxDeltaFuerzaRotura);
             Escribir(Estatico().EditDeltaFueFinMed_EnsEst, "101");
         }),
         Enmarcado("The delta of breaking strength must be less than 100%"),
         {}},
        {"delta 0",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([this] {
             // 0 is accepted as the lower end. With the box clear, as in the next case, the
             // default 0.5, or 50 %, stays whatever the edit says.
             Marcar(Estatico().CheckBoxDeltaFuerzaRotura);
             Escribir(Estatico().EditDeltaFueFinMed_EnsEst, "0");
         }),
         "",
         {{kDelta, 'd', 0}}},
        {"delta box clear: the edit is not read",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([this] { Escribir(Estatico().EditDeltaFueFinMed_EnsEst, "200"); }),
         "",
         {{kDelta, 'd', 0.5}}},

        // The one parse without a message of its own.
        {"a force rate that is no number: the layer's conversion error",
         estatico,
         0,
         0,
         nullptr,
         EnEstatico([this] {
             // Type 1 opens the rate edit for the text; the error then quotes that text, where the
             // section's own messages name the setting.
             Elegir(Estatico().ComboBoxEnsTravTipo, 1);
             Escribir(Estatico().TextEditTasaDeFuerza, "fast");
         }),
         "'fast' is not a valid floating point value",
         {}},
    };
    for (const CasoOk& c : casos)
        CorrerOk(c);
}

TEST_F(EnsTrav, EnableRulesFollowTheBoxesTheCountAndTheType) {
    Entorno->Config.Opciones |= kOpcEnsayoEstatico;
    // Extensometer messages on, the sensor off: the fill's change of the sensor box runs its rule.
    ArchivoDefault->Config.ConformEnsTrav.Flags = kFlagsDefecto | kEnsTravExtensometro;
    // The form keeps the messages box clear and disabled while the sensor is off, so this pair of
    // flags is put into the file from code, before the window opens.
    ASSERT_TRUE(ArchivoDefault->Guardar());
    Abrir();
    TSeccionEnsTrav& e = Estatico();
    EXPECT_FALSE(e.CheckBoxUsarSensorAnalogico->getChecked());
    // Clear although its flag is in the file: filling the sensor box ran the rule that clears and
    // disables it.
    EXPECT_FALSE(e.CheckBoxHabilitarMensajesExtensometro->getChecked());
    EXPECT_FALSE(e.CheckBoxHabilitarMensajesExtensometro->getEnabled());
    EXPECT_FALSE(e.TextEditPuntoInsercionExtensometro->getEnabled());
    // The number stays editable with the sensor off, which is how the unused-sensor case above can
    // type a 9.
    EXPECT_TRUE(e.TextEditUsarSensorAnalogico->getEnabled());
    // Force and absolute position exclude each other; the defaults position by force, so only that
    // edit is open.
    EXPECT_TRUE(e.EditEnsTravFueInit->getEnabled());
    EXPECT_FALSE(e.EditEnsTravPosAbsInit->getEnabled());
    EXPECT_FALSE(e.TextEditTasaDeFuerza->getEnabled()) << "type 0";

    Elegir(dlg->ComboBoxTipoEns, kEnsayoEstatico);
    Marcar(e.CheckBoxUsarSensorAnalogico);
    EXPECT_TRUE(e.CheckBoxHabilitarMensajesExtensometro->getEnabled());
    EXPECT_FALSE(e.CheckBoxHabilitarMensajesExtensometro->getChecked())
        << "ticking the sensor again ticks nothing";
    EXPECT_TRUE(e.TextEditPuntoRemocionExtensometro->getEnabled());

    // Count 2 opens rows 0 and 1 and closes the rest. Edit, label and unit of a row go together.
    Elegir(e.ComboBoxCantPtosReg, 2);
    for (int i = 0; i < TSeccionEnsTrav::kFilasPtosReg; ++i) {
        EXPECT_EQ(e.PtoRegEdits[i]->getEnabled(), i < 2) << "row " << i;
        EXPECT_EQ(e.PtoRegEtiquetas[i]->getEnabled(), i < 2) << "row " << i;
        EXPECT_EQ(e.PtoRegUnidades[i]->getEnabled(), i < 2) << "row " << i;
    }

    // The return starts ticked, so one space clears it. Only the distance is disabled; the
    // velocity stays enabled, in step with OK reading it even without the return.
    Tecla(e.CheckBoxEnsTravRegreso, VK_SPACE);
    EXPECT_FALSE(e.EditEnsTravDistRegreso->getEnabled()) << "the keyboard clears the return like the mouse";
    EXPECT_FALSE(e.LabelEnsTravDistRegreso->getEnabled());
    EXPECT_TRUE(e.Edit_EnsEst_VelRegr->getEnabled());

    // Type 3 again, now in metric units: preload in mm, points in kgf, and the rate edit opens,
    // which type 0 had closed.
    Elegir(e.ComboBoxEnsTravTipo, 3);
    EXPECT_TRUE(e.TextEditTasaDeFuerza->getEnabled());
    EXPECT_EQ(e.LabelEnsTravMedPrecarga->getCaption(), "Preload [mm]:");
    EXPECT_EQ(e.PtoRegUnidades[0]->getCaption(), "kgf");
    // None of the changes above may raise a message; the checks run when OK is pressed.
    EXPECT_TRUE(Mensajes().empty());
}

} // namespace
