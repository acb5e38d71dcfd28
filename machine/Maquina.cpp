/*
 * Runs one testing machine: it routes each command to the Kel II or Brom driver chosen by Modelo,
 * mirrors the board's configuration, and keeps rings of samples and channel values for readers.
 * The pump calls BytesPendientes, LeerPuerto and ProcesarTramas, and the drivers take the
 * extracted frames. Bloqueo guards the shared state and is taken again inside calls that already
 * hold it, so it has to be recursive. Readback requests pause with the lock free so the pump can
 * store the reply, while setters hold it through their send.
 */
#include "machine/Maquina.h"

#include "machine/Pausa.h"
#include "machine/PedidoBromIII.h"
#include "records/SafeSave.h"
#include "records/Senales.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <new>
#include <string>

TMaquina* Maquinas[4] = {};

namespace {

constexpr unsigned PausaPedido = 400; // ms after a readback request
constexpr double PasoCurva = 0.001;   // s, the grid of a command curve

// t is the 32-bit board time taken as signed: the difference says which comes first across the wrap.
std::int32_t Diferencia(std::uint32_t tiempo, std::int32_t t) {
    // Time 5 against t = -10, which is 4,294,967,286 unsigned, gives 15: the sample is later
    // although its raw number is smaller. The order holds while the two are less than 2^31 apart.
    return static_cast<std::int32_t>(tiempo - static_cast<std::uint32_t>(t));
}

} // namespace

// The rings are allocated once at full size, and the trailing parentheses zero or default their
// elements. KelII receives a reference to this object while it is still being built.
TMaquina::TMaquina(const AnsiString& directorio, int indice)
    : Indice(indice), Muestras(new TMuestraMaquina[TamanoAnillo]()), IdxCanales{TIdxCirc(TamanoAnillo),
                                                                                TIdxCirc(TamanoAnillo),
                                                                                TIdxCirc(TamanoAnillo),
                                                                                TIdxCirc(TamanoAnillo)},
      KelII(*this) {
    for (auto& c : Canales)
        c.reset(new TValorCanal[TamanoAnillo]());
    FijarModelos(ModelosMaquina, BaudiosMaquina, CantModelosMaquina, PrimerModeloMaquina, PostRigMaquina,
                 MascarasConfigMaquina);
    // Without a registered factory both Brom drivers stay null, which is why later code tests the
    // pointer as well as the model.
    if (const TFabricaPlacaBrom fabrica = getFabricaPlacaBrom()) {
        BromII = fabrica(*this, ModeloBromII);
        BromIII = fabrica(*this, ModeloBromIII);
    }
    // The directory is joined as it comes, so it has to end in its separator. Index 0 names
    // Maquina1.cfg.
    NombreArchivo = directorio + "Maquina" + AnsiString(std::to_string(indice + 1)) + ".cfg";
    DetenerMovimiento(0);
    DetenerCiclado();
}

// The stop commands come before Desconectar because they need the open connection; with no model
// they return at once.
TMaquina::~TMaquina() {
    DetenerMovimiento(0);
    DetenerCiclado();
    Desconectar();
}

// ---- connection ----

void TMaquina::ReiniciarCanales() {
    // Takes no lock itself; the callers already hold Bloqueo.
    for (auto& i : IdxCanales)
        i.Reiniciar();
}

// Samples and channel values are emptied under one lock, so no reader finds one kind cleared and
// the other still holding old times.
void TMaquina::ReiniciarMuestras() {
    std::lock_guard g(Bloqueo);
    TModuloExterno::ReiniciarMuestras();
    ReiniciarCanales();
}

// The channel rings are emptied whether or not the connection succeeds, so values from an earlier
// board do not mix with new times. Holding the lock throughout keeps the pump off the port
// meanwhile.
bool TMaquina::Conectar() {
    std::lock_guard g(Bloqueo);
    const bool ok = TModuloExterno::Conectar();
    ReiniciarCanales();
    return ok;
}

bool TMaquina::ConectarNumSerie(const char* numSerie) {
    std::lock_guard g(Bloqueo);
    const bool ok = TModuloExterno::ConectarNumSerie(numSerie);
    ReiniciarCanales();
    return ok;
}

// The result is kept before the rings are cleared, so the caller learns how the closing went and
// the rings end empty either way.
bool TMaquina::Desconectar() {
    std::lock_guard g(Bloqueo);
    const bool ok = TModuloExterno::Desconectar();
    ReiniciarCanales();
    return ok;
}

// Gives null for the Kel II, for no model, and for a Brom whose driver was not created, so callers
// test the pointer before using it.
TPlacaBrom* TMaquina::Brom(int modelo) {
    if (modelo == ModeloBromII) return BromII.get();
    if (modelo == ModeloBromIII) return BromIII.get();
    return nullptr;
}

// ---- machine file and local calibration ----

bool TMaquina::GuardarCfg() {
    std::lock_guard g(Bloqueo);
    return GuardarSeguro(NombreArchivo, [this](std::FILE* f) {
        // The file is the raw bytes of the two structures, Param first. Changing the layout of
        // either one changes the file format that CargarCfg expects.
        return EscribirBytes(f, &Param, sizeof Param) && EscribirBytes(f, &Calib, sizeof Calib);
    });
}

// Reads into locals and replaces Param and Calib only when both were read whole. A file that is
// absent or short loads the defaults and returns false, so false still leaves a usable
// configuration.
bool TMaquina::CargarCfg() {
    std::FILE* f = AbrirParaLeer(NombreArchivo);
    std::lock_guard g(Bloqueo);
    bool ok = false;
    if (f) {
        TParamConexion p;
        TCalibLocal c;
        ok = LeerBytes(f, &p, sizeof p) && LeerBytes(f, &c, sizeof c);
        std::fclose(f);
        if (ok) {
            Param = p;
            Calib = c;
        }
    }
    if (!ok) CfgPorDefecto();
    return ok;
}

// Clears the whole connection structure before setting its mode and baud rate, so no field keeps a
// value from an earlier load.
void TMaquina::CfgPorDefecto() {
    std::lock_guard g(Bloqueo);
    std::memset(&Param, 0, sizeof Param);
    Param.Modo = TParamConexion::ModoFtdi;
    Param.Baudios = BaudiosMaquina[ModeloBromIII];
    Calib = TCalibLocal{0, 0.0f, 0.0f, 0.0f, 1.0f};
}

double TMaquina::getCeroPosTrav() {
    std::lock_guard g(Bloqueo);
    return Calib.CeroPosTrav;
}

void TMaquina::setCeroPosTrav(double mm) {
    std::lock_guard g(Bloqueo);
    // Narrowed to single precision, so a zero of 0.1 reads back as about 0.10000000149. Position
    // moves convert with the new zero from the next call on.
    Calib.CeroPosTrav = placa::Real32(mm);
}

double TMaquina::getCeroFueTrav() {
    std::lock_guard g(Bloqueo);
    return Calib.CeroFueTrav;
}

void TMaquina::setCeroFueTrav(double kgf) {
    std::lock_guard g(Bloqueo);
    // The travel force zero also shifts targets, since FuerzaBruta adds it to each net force it
    // converts.
    Calib.CeroFueTrav = placa::Real32(kgf);
}

double TMaquina::getCeroFueAmort() {
    std::lock_guard g(Bloqueo);
    return Calib.CeroFueAmort;
}

void TMaquina::setCeroFueAmort(double kgf) {
    std::lock_guard g(Bloqueo);
    Calib.CeroFueAmort = placa::Real32(kgf);
}

double TMaquina::getTrackCarreraMin() {
    std::lock_guard g(Bloqueo);
    return Calib.TrackCarreraMin;
}

void TMaquina::setTrackCarreraMin(double mm) {
    std::lock_guard g(Bloqueo);
    Calib.TrackCarreraMin = placa::Real32(mm);
}

namespace {
// A set bit means inverted; a clear one means +1.
int SignoDe(const TCalibLocal& c, std::uint32_t bit) {
    return (c.Signos & bit) ? -1 : 1;
}
// Any negative number inverts and 0 counts as positive, so the size of signo has no effect. The
// other signs in the word are kept.
void FijarSigno(TCalibLocal& c, std::uint32_t bit, int signo) {
    if (signo < 0)
        c.Signos |= bit;
    else
        c.Signos &= ~bit;
}
} // namespace

int TMaquina::getSignoPosTrav() {
    std::lock_guard g(Bloqueo);
    return SignoDe(Calib, TCalibLocal::SignoPosTrav);
}

void TMaquina::setSignoPosTrav(int signo) {
    std::lock_guard g(Bloqueo);
    FijarSigno(Calib, TCalibLocal::SignoPosTrav, signo);
}

int TMaquina::getSignoFueTrav() {
    std::lock_guard g(Bloqueo);
    return SignoDe(Calib, TCalibLocal::SignoFueTrav);
}

void TMaquina::setSignoFueTrav(int signo) {
    std::lock_guard g(Bloqueo);
    FijarSigno(Calib, TCalibLocal::SignoFueTrav, signo);
}

int TMaquina::getSignoFueAmort() {
    std::lock_guard g(Bloqueo);
    return SignoDe(Calib, TCalibLocal::SignoFueAmort);
}

void TMaquina::setSignoFueAmort(int signo) {
    std::lock_guard g(Bloqueo);
    FijarSigno(Calib, TCalibLocal::SignoFueAmort, signo);
}

// ---- configuration block ----

bool TMaquina::getConfigCompleta() {
    // Kel II and Brom II are complete when the received bits equal the model's mask exactly, so
    // one missing group gives false. Brom III groups are asked for one at a time, so any connected
    // one counts as complete.
    std::lock_guard g(Bloqueo);
    if (Modelo < 0) return false;
    if (Modelo == ModeloKelII || Modelo == ModeloBromII)
        return ConfigRecibida == MascarasConfigMaquina[Modelo];
    return true;
}

// Copies the block in one piece under the lock, so its groups belong together. On false, out is
// left as it was.
bool TMaquina::getConfigMaq(TConfigMaq* out) {
    if (!out) return false;
    std::lock_guard g(Bloqueo);
    if (!getConfigCompleta()) return false;
    *out = Config;
    return true;
}

// The setters keep the device lock through the driver's send and pause: replies that arrive meanwhile are
// stored only after the readback bits were cleared, and so count toward the new readback.
template <class Enviar> bool TMaquina::Fijar(bool limpiaRecibida, Enviar enviar) {
    // The lock also keeps the model from changing between the choice of driver and the end of its
    // send.
    std::lock_guard g(Bloqueo);
    if (Modelo < 0) return false;
    const bool ok = enviar(Modelo);
    // Only a command the board received makes the mirrored block stale; a board that was sent nothing
    // re-sends its replies only on DTR or after a configuration command.
    if (limpiaRecibida && ok) ConfigRecibida = 0;
    return ok;
}

// Brom III takes no whole-block write and gets false. After a successful send the received bits
// are 0, so getConfigCompleta stays false on the other two models until the groups have come back.
bool TMaquina::setConfigMaq(const TConfigMaq& c) {
    return Fijar(true, [&](int m) {
        if (m == ModeloKelII) return KelII.EnviarConfig(c);
        if (m == ModeloBromII && BromII) return BromII->EnviarConfig(c);
        return false;
    });
}

bool TMaquina::CargarConfigDefecto(int disp) {
    return Fijar(false, [&](int m) {
        if (m == ModeloKelII) return KelII.CargarConfigDefecto();
        if (m == ModeloBromIII && BromIII) return BromIII->CargarConfigDefecto(disp);
        return false;
    });
}

// Unlike the Fijar setters it does not hold Bloqueo around the driver call, so the pump can store
// replies while it runs. The model is read once so that the driver and the test agree.
bool TMaquina::RecargarConfigPlaca(int disp) {
    const int m = getModelo();
    if (m == ModeloKelII) return KelII.RecargarConfig();
    TPlacaBrom* b = Brom(m);
    return b && b->RecargarConfig(disp);
}

bool TMaquina::GuardarConfigPlaca(int disp) {
    const int m = getModelo();
    if (m == ModeloKelII) return KelII.GuardarConfig();
    TPlacaBrom* b = Brom(m);
    return b && b->GuardarConfig(disp);
}

// Tells a fresh reply by a counter, not by the value, because the board may answer with the same
// stroke as before. The count is taken before the request; taken after it, a quick reply would
// look like none. The Brom models send nothing and answer with the value in the block.
bool TMaquina::getCarreraMin(float* out) {
    const int m = getModelo();
    if (!out || m < 0) return false;
    std::uint32_t antes = 0;
    {
        std::lock_guard g(Bloqueo);
        antes = RespuestasCarreraMin;
    }
    // The pump stores the reply during the request's pause.
    if (m == ModeloKelII && !KelII.PedirCarreraMin()) return false;
    std::lock_guard g(Bloqueo);
    if (m == ModeloKelII && RespuestasCarreraMin == antes) return false;
    *out = Config.CarreraMin;
    return true;
}

// On the Brom models nothing is sent and true means that the call does not apply, not that a
// stroke was stored.
bool TMaquina::setCarreraMin(float mm) {
    const int m = getModelo();
    if (m < 0) return false;
    return m == ModeloKelII ? KelII.setCarreraMin(mm) : true;
}

bool TMaquina::PedirCarreraMin() {
    const int m = getModelo();
    if (m < 0) return false;
    return m == ModeloKelII ? KelII.PedirCarreraMin() : true;
}

// ---- per-group readback ----

bool TMaquina::Pedir(std::uint16_t codigo, int disp, int canal) {
    // Blocks the caller for 400 ms after a successful send. It must be called without Bloqueo
    // held, or the pump could not store the answer during the pause. A failed send returns at
    // once.
    TPayloadPlaca p;
    TPedidoBromIII::Armar(p, codigo, disp, canal);
    if (!EnviarTrama(p)) return false;
    Pausar(PausaPedido);
    return true;
}

// The Pedir calls below just fetch: true says the request went out and the pause ended, and the
// reply is then read from the block.
bool TMaquina::PedirConfDisp(int disp) {
    return Pedir(TPedidoBromIII::ConfDisp, disp);
}
bool TMaquina::PedirCalibPos() {
    return Pedir(TPedidoBromIII::CalibPos);
}
bool TMaquina::PedirCalibFuerza(int disp, int canal) {
    return Pedir(TPedidoBromIII::CalibFuerza, disp, canal);
}
bool TMaquina::PedirFlagsFue(int disp, int canal) {
    return Pedir(TPedidoBromIII::FlagsFue, disp, canal);
}
bool TMaquina::PedirFlagsCtrl() {
    return Pedir(TPedidoBromIII::FlagsCtrl);
}
bool TMaquina::PedirCtrlPos() {
    return Pedir(TPedidoBromIII::CtrlPos);
}
bool TMaquina::PedirCtrlFue() {
    return Pedir(TPedidoBromIII::CtrlFue);
}
bool TMaquina::PedirRefDrive() {
    return Pedir(TPedidoBromIII::RefDrive);
}
bool TMaquina::PedirLimites() {
    return Pedir(TPedidoBromIII::Limites);
}

// The request and its pause run without the device lock, so the pump stores the reply meanwhile.
template <class Copiar> bool TMaquina::LeerGrupo(std::uint16_t pedido, int disp, int canal, Copiar copiar) {
    // True means that the request was sent and the block is complete. Whether this particular
    // reply came in is not compared here, as getCarreraMin does with its counter.
    if (getModelo() < 0 || !Pedir(pedido, disp, canal)) return false;
    return LeerBloque(copiar);
}

// The callback runs under the lock and sees the block as const, so values copied in one call
// belong to the same moment. It should only copy, since the pump waits for it.
template <class Copiar> bool TMaquina::LeerBloque(Copiar copiar) {
    std::lock_guard g(Bloqueo);
    if (!getConfigCompleta()) return false;
    copiar(static_cast<const TConfigMaq&>(Config));
    return true;
}

bool TMaquina::getConfDisp(int disp, std::uint16_t* flags, std::uint16_t* numero) {
    return LeerGrupo(TPedidoBromIII::ConfDisp, disp, 0, [&](const TConfigMaq& c) {
        // The analogue device and the request for every device read the analogue word; any other
        // device reads the general one.
        const TPalabraDisp& d = (disp == DispAnalogico || disp == DispTodos) ? c.DispAna : c.Disp;
        if (flags) *flags = d.Flags;
        if (numero) *numero = d.Numero;
    });
}

// Each output pointer may be null when the caller wants just the other value; the request is sent
// all the same.
bool TMaquina::getCalibFuerza(double* ganancia, double* offset) {
    return LeerGrupo(TPedidoBromIII::CalibFuerza, 0, 0, [&](const TConfigMaq& c) {
        if (ganancia) *ganancia = c.GananciaFuerza;
        if (offset) *offset = c.OffsetFuerza;
    });
}

bool TMaquina::getFlagsFue(std::uint32_t* flags) {
    return LeerGrupo(TPedidoBromIII::FlagsFue, 0, 0, [&](const TConfigMaq& c) {
        if (flags) *flags = c.FlagsFue;
    });
}

bool TMaquina::getCalibPosTrav(double* escala) {
    return LeerGrupo(TPedidoBromIII::CalibPos, 0, 0, [&](const TConfigMaq& c) {
        if (escala) *escala = c.EscalaPosTrav;
    });
}

// The flags share the position calibration request with getCalibPosTrav, so reading both costs two
// requests and two pauses.
bool TMaquina::getFlagsPos(std::uint32_t* flags) {
    return LeerGrupo(TPedidoBromIII::CalibPos, 0, 0, [&](const TConfigMaq& c) {
        if (flags) *flags = c.FlagsPos;
    });
}

bool TMaquina::getFlagsCtrl(std::uint32_t* flags) {
    return LeerGrupo(TPedidoBromIII::FlagsCtrl, 0, 0, [&](const TConfigMaq& c) {
        if (flags) *flags = c.FlagsCtrl;
    });
}

// The block holds doubles and these outputs are floats, so the values lose precision on the way
// out.
bool TMaquina::getCtrlPos(float* tau, float* errorFinal) {
    return LeerGrupo(TPedidoBromIII::CtrlPos, 0, 0, [&](const TConfigMaq& c) {
        if (tau) *tau = placa::Real32(c.CtrlPos_Tau);
        if (errorFinal) *errorFinal = placa::Real32(c.CtrlPos_ErrorFinal);
    });
}

bool TMaquina::getCtrlFue(float* tau, float* errorFinal, float* corrDeltaT, float* tauFiltro) {
    return LeerGrupo(TPedidoBromIII::CtrlFue, 0, 0, [&](const TConfigMaq& c) {
        if (tau) *tau = placa::Real32(c.CtrlFue_Tau);
        if (errorFinal) *errorFinal = placa::Real32(c.CtrlFue_ErrorFinal);
        if (corrDeltaT) *corrDeltaT = placa::Real32(c.CtrlFue_CorrDeltaT);
        if (tauFiltro) *tauFiltro = placa::Real32(c.CtrlFue_TauFiltro);
    });
}

bool TMaquina::getRefDrive(float* paso, float* velMin, float* velMax) {
    return LeerGrupo(TPedidoBromIII::RefDrive, 0, 0, [&](const TConfigMaq& c) {
        if (paso) *paso = placa::Real32(c.PasoOrdenDrive);
        if (velMin) *velMin = placa::Real32(c.OrdenVelMin);
        if (velMax) *velMax = placa::Real32(c.OrdenVelMax);
    });
}

// The reverse force limit comes out with the sign it has in the block, while setLimites negates
// its argument before sending.
bool TMaquina::getLimites(float* posMin, float* posMax, float* fueRev, float* fueFor) {
    return LeerGrupo(TPedidoBromIII::Limites, 0, 0, [&](const TConfigMaq& c) {
        if (posMin) *posMin = placa::Real32(c.LimitPosMin);
        if (posMax) *posMax = placa::Real32(c.LimitPosMax);
        if (fueRev) *fueRev = placa::Real32(c.LimitFueRev);
        if (fueFor) *fueFor = placa::Real32(c.LimitFueFor);
    });
}

bool TMaquina::getCalibAna(int disp, int canal, float* ganancia, float* offset) {
    // Tested before the request because the callback uses canal as an index into CanalesAna.
    if (!CanalValido(canal)) return false;
    return LeerGrupo(TPedidoBromIII::CalibFuerza, disp, canal, [&](const TConfigMaq& c) {
        if (ganancia) *ganancia = c.CanalesAna[canal].GananciaAna;
        if (offset) *offset = c.CanalesAna[canal].OffsetAna;
    });
}

bool TMaquina::getFlagsAna(int disp, int canal, std::uint32_t* flags) {
    if (!CanalValido(canal)) return false;
    return LeerGrupo(TPedidoBromIII::FlagsFue, disp, canal, [&](const TConfigMaq& c) {
        if (flags) *flags = c.CanalesAna[canal].FlagsAna;
    });
}

// This and the three getters after it send no request and do not pause: they answer at once from
// the block, and give false while it is incomplete.
bool TMaquina::getCalibPosAmort(double* escala) {
    return LeerBloque([&](const TConfigMaq& c) {
        if (escala) *escala = c.EscalaPosAmort;
    });
}

bool TMaquina::getErrorFrec(double* hz) {
    return LeerBloque([&](const TConfigMaq& c) {
        if (hz) *hz = c.ErrorFrec;
    });
}

bool TMaquina::getCtrlFrecErrorPorc(double* fraccion) {
    return LeerBloque([&](const TConfigMaq& c) {
        if (fraccion) *fraccion = c.CtrlFrec_ErrorPorc;
    });
}

bool TMaquina::getFrecPosic(double* hz) {
    return LeerBloque([&](const TConfigMaq& c) {
        if (hz) *hz = c.FrecPosic;
    });
}

// ---- per-group setters ----

bool TMaquina::setConfDisp(int disp, std::uint16_t flags, std::uint16_t numero) {
    // The lambda gives false on the other models, so Fijar leaves the received bits alone when
    // nothing was sent.
    return Fijar(true, [&](int m) {
        return m == ModeloBromIII && BromIII && BromIII->setConfDisp(disp, flags, numero);
    });
}

// The sign of the gain is dropped, so -1.5 is sent as 1.5; inversion is left to the local sign
// that setSignoFueTrav keeps. The received bits are cleared because every force in the block was
// scaled with the old gain.
bool TMaquina::setCalibFuerza(float ganancia, float offset) {
    ganancia = std::fabs(ganancia);
    return Fijar(true, [&](int m) {
        if (m == ModeloKelII) return KelII.setCalibFuerza(ganancia, offset);
        TPlacaBrom* b = Brom(m);
        return b && b->setCalibFuerza(0, 0, ganancia, offset);
    });
}

bool TMaquina::setFlagsFue(std::uint32_t flags) {
    // Sent to device 0, channel 0, through the same driver call that setFlagsAna uses with a
    // chosen device and channel.
    return Fijar(false,
                 [&](int m) { return m == ModeloBromIII && BromIII && BromIII->setFlagsFue(0, 0, flags); });
}

// Handled like the force gain: a magnitude is sent, and the old block stops counting as complete
// on the models that track replies.
bool TMaquina::setCalibPosTrav(float escala) {
    escala = std::fabs(escala);
    return Fijar(true, [&](int m) {
        if (m == ModeloKelII) return KelII.setCalibPosTrav(escala);
        TPlacaBrom* b = Brom(m);
        return b && b->setCalibPosTrav(escala);
    });
}

bool TMaquina::setFlagsPos(std::uint32_t flags) {
    return Fijar(false, [&](int m) { return m == ModeloBromIII && BromIII && BromIII->setFlagsPos(flags); });
}

bool TMaquina::setFlagsCtrl(std::uint32_t flags) {
    return Fijar(false, [&](int m) { return m == ModeloBromIII && BromIII && BromIII->setFlagsCtrl(flags); });
}

bool TMaquina::setCtrlPos(float tau, float errorFinal) {
    return Fijar(
        false, [&](int m) { return m == ModeloBromIII && BromIII && BromIII->setCtrlPos(tau, errorFinal); });
}

bool TMaquina::setCtrlFue(float tau, float errorFinal, float corrDeltaT, float tauFiltro) {
    return Fijar(false, [&](int m) {
        return m == ModeloBromIII && BromIII && BromIII->setCtrlFue(tau, errorFinal, corrDeltaT, tauFiltro);
    });
}

bool TMaquina::setRefDrive(float paso, float velMin, float velMax) {
    return Fijar(false, [&](int m) {
        return m == ModeloBromIII && BromIII && BromIII->setRefDrive(paso, velMin, velMax);
    });
}

bool TMaquina::setLimites(float posMin, float posMax, float fueRev, float fueFor) {
    return Fijar(false, [&](int m) {
        // The caller gives the reverse force as a positive size and the driver gets it negative:
        // 500 is passed on as -500.
        return m == ModeloBromIII && BromIII && BromIII->setLimites(posMin, posMax, -fueRev, fueFor);
    });
}

// Only the Kel II accepts this scale; the other models get false and keep their received bits.
bool TMaquina::setCalibPosAmort(float escala) {
    escala = std::fabs(escala);
    return Fijar(true, [&](int m) { return m == ModeloKelII && KelII.setCalibPosAmort(escala); });
}

bool TMaquina::setCalibAna(int disp, int canal, float ganancia, float offset) {
    ganancia = std::fabs(ganancia);
    return Fijar(true, [&](int m) {
        return m == ModeloBromIII && BromIII && BromIII->setCalibFuerza(disp, canal, ganancia, offset);
    });
}

bool TMaquina::setFlagsAna(int disp, int canal, std::uint32_t flags) {
    return Fijar(false, [&](int m) {
        return m == ModeloBromIII && BromIII && BromIII->setFlagsFue(disp, canal, flags);
    });
}

// ---- flags derived from the configuration ----

bool TMaquina::FlagDerivado(std::uint32_t TConfigMaq::*campo, std::uint32_t bit, std::uint32_t bitMuestra,
                            bool deEstadoPos) {
    // Brom III reports these states in its samples, so the newest one is asked; the other models
    // answer from the configuration word picked by campo. False covers both a clear bit and not
    // knowing yet: no model, no sample or an incomplete block.
    std::lock_guard g(Bloqueo);
    if (Modelo < 0) return false;
    if (Modelo == ModeloBromIII) {
        const TMuestraMaquina* m = UltimaMuestra();
        if (!m) return false;
        return ((deEstadoPos ? m->PosTrav.Estado : m->Ctrl.Palabra) & bitMuestra) != 0;
    }
    return getConfigCompleta() && (Config.*campo & bit) != 0;
}

bool TMaquina::getTravPosAbsEnab() {
    return FlagDerivado(&TConfigMaq::FlagsPos, 0x2, TMuestraMaquina::EstadoPosAbsEnab, true);
}
bool TMaquina::getPosTravCeroFor() {
    return FlagDerivado(&TConfigMaq::FlagsPos, 0x4, TMuestraMaquina::EstadoPosCeroFor, true);
}
bool TMaquina::getCompHaciaAbajo() {
    return FlagDerivado(&TConfigMaq::FlagsCtrl, 0x1, TBloqueCtrl::CtrlCompAbajo, false);
}
bool TMaquina::getTravLimitFueEnab() {
    return FlagDerivado(&TConfigMaq::FlagsCtrl, 0x2, TBloqueCtrl::CtrlLimFueEnab, false);
}
bool TMaquina::getTravLimitPosEnab() {
    return FlagDerivado(&TConfigMaq::FlagsCtrl, 0x4, TBloqueCtrl::CtrlLimPosEnab, false);
}

// ---- sample ring ----

const TMuestraMaquina* TMaquina::UltimaMuestra() const {
    // Takes no lock and returns a pointer into the ring, so it is to be used under Bloqueo and not
    // kept, as the slot will be written again. Equal indices mean an empty ring.
    return IdxEscritura == IdxPrimero ? nullptr : &Muestras[IdxUltimo];
}

// Makes the slot at IdxEscritura visible to the readers, so it has to be filled completely before
// this call.
void TMaquina::AvanzarMuestra() {
    std::lock_guard g(Bloqueo);
    AvanzarIndices();
}

// Looks without consuming: a second call gives the same sample until the reader moves on.
bool TMaquina::VerSiguienteMuestra(TMuestraMaquina* out) {
    if (!out) return false;
    std::lock_guard g(Bloqueo);
    if (IdxLector == IdxEscritura) return false;
    *out = Muestras[IdxLector];
    return true;
}

bool TMaquina::LeerSiguienteMuestra(TMuestraMaquina* out) {
    // The lock spans the look and the step, so two readers cannot take the same sample or skip one
    // between them.
    std::lock_guard g(Bloqueo);
    if (!VerSiguienteMuestra(out)) return false;
    IdxLector = (IdxLector + 1) & MascaraAnillo;
    return true;
}

// out needs room for n samples, though fewer may be written; the result says how many, oldest
// first. The reader does not move.
int TMaquina::LeerUltimasMuestras(TMuestraMaquina* out, int n) {
    if (!out) return 0;
    return LeerUltimas(n, [&](int i, const TMuestraMaquina& m) { out[i] = m; });
}

bool TMaquina::HayMuestraEnTiempo(std::int32_t t) {
    std::lock_guard g(Bloqueo);
    // Needs something unread and a newest sample at or after t: with the newest at 105, t = 100
    // gives true and t = 110 false. Then the sample in force at t can no longer be replaced by a
    // later arrival.
    return IdxLector != IdxEscritura && Diferencia(Muestras[IdxUltimo].TiempoPlaca, t) >= 0;
}

// Moves the reader past every sample up to t and returns the last one passed. With times 10, 20
// and 30 unread, t = 25 gives 20 and leaves 30 next. Asking then for 27 passes nothing and gives
// 20 again, while 15 gives false because 20 is already after it.
bool TMaquina::LeerMuestraEnTiempo(TMuestraMaquina* out, std::int32_t t) {
    if (!out) return false;
    std::lock_guard g(Bloqueo);
    bool pasada = false;
    while (IdxLector != IdxEscritura && Diferencia(Muestras[IdxLector].TiempoPlaca, t) <= 0) {
        IdxLector = (IdxLector + 1) & MascaraAnillo;
        pasada = true;
    }
    // None passed: the sample read before still answers, when it is held and not after t.
    if (!pasada && (IdxLector == IdxEscritura || IdxLector == IdxPrimero)) return false;
    // The mask turns -1 into the last slot, so a reader at index 0 finds the sample before it.
    const TMuestraMaquina& m = Muestras[(IdxLector - 1) & MascaraAnillo];
    if (!pasada && Diferencia(m.TiempoPlaca, t) > 0) return false;
    *out = m;
    return true;
}

// Both kinds of reader are moved under one lock, so reads by time start from matching places in
// the sample and channel rings.
void TMaquina::ReiniciarLectores() {
    std::lock_guard g(Bloqueo);
    ReiniciarLector();
    for (auto& i : IdxCanales)
        i.ReiniciarLector();
}

void TMaquina::AgregarValorCanal(int canal, std::uint32_t tiempo, std::uint32_t bits) {
    if (!CanalValido(canal)) return;
    std::lock_guard g(Bloqueo);
    TIdxCirc& idx = IdxCanales[canal];
    // Filled in the slot at the head, which readers do not reach until Avanzar moves the head past
    // it.
    TValorCanal& v = Canales[canal][idx.getCabeza()];
    v.Tiempo = tiempo;
    // The board's 32 bits are the float itself and not a number to convert: 0x3F800000 becomes
    // 1.0. Copying the bytes avoids reading an integer through a float pointer.
    std::memcpy(&v.Valor, &bits, sizeof bits);
    idx.Avanzar();
}

// The channel counterpart of HayMuestraEnTiempo; each channel has its own reader, so one can be
// ready for t while another is not.
bool TMaquina::HayValorCanalEnTiempo(int canal, std::int32_t t) {
    if (!CanalValido(canal)) return false;
    std::lock_guard g(Bloqueo);
    const TIdxCirc& idx = IdxCanales[canal];
    return idx.getLector() != idx.getCabeza() && Diferencia(Canales[canal][idx.getUltimo()].Tiempo, t) >= 0;
}

// Follows the same rule as LeerMuestraEnTiempo on the channel's own indices: it passes the values
// up to t, gives the last one passed, and repeats the previous one when none was passed and it is
// not after t.
bool TMaquina::LeerValorCanalEnTiempo(int canal, TValorCanal* out, std::int32_t t) {
    if (!out || !CanalValido(canal)) return false;
    std::lock_guard g(Bloqueo);
    TIdxCirc& idx = IdxCanales[canal];
    const TValorCanal* anillo = Canales[canal].get();
    bool pasada = false;
    while (idx.getLector() != idx.getCabeza() && Diferencia(anillo[idx.getLector()].Tiempo, t) <= 0) {
        idx.AvanzarLector();
        pasada = true;
    }
    if (!pasada && (idx.getLector() == idx.getCabeza() || idx.getLector() == idx.getPrimero())) return false;
    // Sumar handles the step back across the start of the ring, as the mask does for samples.
    const TValorCanal& v = anillo[idx.Sumar(idx.getLector(), -1)];
    if (!pasada && Diferencia(v.Tiempo, t) > 0) return false;
    *out = v;
    return true;
}

// Returns min(n, held) and writes that many values, oldest first: with 30 held and n = 100, it
// gives 30. A null array just counts. The channel's reader stays where it is.
int TMaquina::LeerUltimosValoresCanal(int canal, float* valores, int n) {
    if (!CanalValido(canal) || n <= 0) return 0;
    std::lock_guard g(Bloqueo);
    const TIdxCirc& idx = IdxCanales[canal];
    const int k = std::min(n, static_cast<int>(idx.Distancia(idx.getCabeza(), idx.getPrimero())));
    if (valores) {
        const int desde = idx.Sumar(idx.getCabeza(), -k);
        for (int i = 0; i < k; ++i)
            valores[i] = Canales[canal][idx.Sumar(desde, i)].Valor;
    }
    return k;
}

// ---- newest sample ----

template <class Copiar> bool TMaquina::LeerUltima(Copiar copiar) {
    // The callback runs before the lock is released, so the pointer into the ring stays good while
    // it copies.
    std::lock_guard g(Bloqueo);
    const TMuestraMaquina* m = UltimaMuestra();
    if (!m) return false;
    copiar(*m);
    return true;
}

// The last min(n, held) samples, oldest first, each handed over with its position in the output.
template <class Copiar> int TMaquina::LeerUltimas(int n, Copiar copiar) {
    if (n <= 0) return 0;
    std::lock_guard g(Bloqueo);
    // The mask handles a ring that has wrapped. With 8 slots, writing at 2 and the first at 5, (2
    // - 5) & 7 = 5 samples are held. For n = 3 the start is (2 - 3) & 7 = 7, and slots 7, 0 and 1
    // are read.
    const int k = std::min(n, (IdxEscritura - IdxPrimero) & MascaraAnillo);
    const int desde = (IdxEscritura - k) & MascaraAnillo;
    for (int i = 0; i < k; ++i)
        copiar(i, Muestras[(desde + i) & MascaraAnillo]);
    return k;
}

// These flags tell what was last asked for through the motion calls; the state reported by the
// board is in getEstadoCtrl and getEstadoCiclado.
bool TMaquina::getFlagsMovimiento(std::uint32_t* flags) {
    if (!flags) return false;
    std::lock_guard g(Bloqueo);
    *flags = FlagsMovimiento;
    return true;
}

bool TMaquina::getEstadoCtrl(std::uint32_t* palabra) {
    return palabra && LeerUltima([&](const TMuestraMaquina& m) { *palabra = m.Ctrl.Palabra; });
}

bool TMaquina::getEstadoPos(std::uint32_t* estado) {
    return estado && LeerUltima([&](const TMuestraMaquina& m) { *estado = m.PosTrav.Estado; });
}

bool TMaquina::getFuerza(double* kgf) {
    return kgf && LeerUltima([&](const TMuestraMaquina& m) { *kgf = m.Fuerza.Neta; });
}

// Both positions come from the same sample, so their difference is consistent; either pointer may
// be null. False means that the ring is empty.
bool TMaquina::getPosicion(double* neta, double* bruta) {
    return LeerUltima([&](const TMuestraMaquina& m) {
        if (neta) *neta = m.PosTrav.NetaCruda;
        if (bruta) *bruta = m.PosTrav.BrutaCruda;
    });
}

bool TMaquina::getEstadoCiclado(std::uint32_t* estado) {
    return estado && LeerUltima([&](const TMuestraMaquina& m) { *estado = m.Ciclado.Estado; });
}

bool TMaquina::getFuerzaAmort(double* kgf) {
    return kgf && LeerUltima([&](const TMuestraMaquina& m) { *kgf = m.FuerzaAmort.Neta; });
}

bool TMaquina::getFrecuencia(double* hz) {
    return hz && LeerUltima([&](const TMuestraMaquina& m) { *hz = m.Ciclado.Frecuencia; });
}

bool TMaquina::getCarrera(double* mm) {
    return mm && LeerUltima([&](const TMuestraMaquina& m) { *mm = m.Ciclado.Carrera; });
}

// Either array may be null, and the ones given need room for n values. Net and gross at the same
// index come from the same sample.
int TMaquina::LeerUltimasFuerzas(double* netas, double* brutas, int n) {
    return LeerUltimas(n, [&](int i, const TMuestraMaquina& m) {
        if (netas) netas[i] = m.Fuerza.Neta;
        if (brutas) brutas[i] = m.Fuerza.Bruta;
    });
}

int TMaquina::LeerUltimasFuerzasAmort(double* netas, double* brutas, int n) {
    return LeerUltimas(n, [&](int i, const TMuestraMaquina& m) {
        if (netas) netas[i] = m.FuerzaAmort.Neta;
        if (brutas) brutas[i] = m.FuerzaAmort.Bruta;
    });
}

// ---- motion ----

void TMaquina::CambiarFlags(std::uint32_t poner, std::uint32_t quitar) {
    // Bits are removed before they are added, so a bit in both masks ends set. The lock covers the
    // read and the write, so a change to the travel flag cannot undo one to the cycling flag.
    std::lock_guard g(Bloqueo);
    FlagsMovimiento = (FlagsMovimiento & ~quitar) | poner;
}

// Net to gross, the inverse of the samples' calibration: gross = sign x net + zero.
double TMaquina::PosicionBruta(double neta) {
    std::lock_guard g(Bloqueo);
    // The sign is its own inverse. With zero 10 and sign -1, net 5 is gross 5, and (5 - 10) x -1
    // gives 5 back.
    return Calib.Signo(TCalibLocal::SignoPosTrav) * neta + Calib.CeroPosTrav;
}

double TMaquina::FuerzaBruta(double neta) {
    std::lock_guard g(Bloqueo);
    return Calib.Signo(TCalibLocal::SignoFueTrav) * neta + Calib.CeroFueTrav;
}

// The travel flag is cleared even when the send fails, so it follows the request; the result tells
// whether the stop was sent. The connection must have a model, else neither happens.
bool TMaquina::DetenerMovimiento(int disp) {
    const int m = getModelo();
    if (m < 0) return false;
    TPlacaBrom* b = Brom(m);
    const bool ok = m == ModeloKelII ? KelII.Detener() : b && b->Detener(disp);
    CambiarFlags(0, FlagMovTrav);
    return ok;
}

bool TMaquina::MoverVelocidad(int disp, double direccion, double velocidad) {
    const int m = getModelo();
    // Refuses 0 and NaN, which give no direction; any other value counts by its sign alone, so 0.3
    // moves as +1.
    if (m < 0 || !(direccion > 0 || direccion < 0)) return false;
    const double d = direccion > 0 ? 1.0 : -1.0;
    TPlacaBrom* b = Brom(m);
    const bool ok =
        m == ModeloKelII ? KelII.MoverVelocidad(d, velocidad) : b && b->MoverVelocidad(disp, d, velocidad);
    // Raised whether or not the driver accepted the move, so a caller has to look at the result as
    // well as the flag.
    CambiarFlags(FlagMovTrav, 0);
    return ok;
}

bool TMaquina::BuscarCero(int disp, double velocidad) {
    const int m = getModelo();
    if (m < 0) return false;
    double limite;
    {
        std::lock_guard g(Bloqueo);
        // The configured top speed serves as the limit. It is copied in a short lock of its own,
        // which is free again before the driver sends.
        limite = Config.OrdenVelMax;
    }
    TPlacaBrom* b = Brom(m);
    const bool ok =
        m == ModeloKelII ? KelII.BuscarCero(velocidad, limite) : b && b->BuscarCero(disp, velocidad, limite);
    CambiarFlags(FlagMovTrav, 0);
    return ok;
}

// The caller gives a net position, and each model gets what its driver expects: Kel II and Brom
// III a gross one, Brom II the net one. With zero 10 and sign -1, a target of 5 goes out as 5 and
// one of 20 as -10.
bool TMaquina::MoverAPosicion(int disp, double posicion, double velocidad) {
    const int m = getModelo();
    if (m < 0) return false;
    double limite;
    {
        std::lock_guard g(Bloqueo);
        limite = Config.OrdenVelMax;
    }
    bool ok = false;
    if (m == ModeloKelII)
        ok = KelII.MoverAPosicion(PosicionBruta(posicion), velocidad, limite);
    else if (m == ModeloBromII && BromII)
        ok = BromII->MoverAPosicion(disp, posicion, velocidad, limite); // adds the zero, no sign
    else if (m == ModeloBromIII && BromIII)
        ok = BromIII->MoverAPosicion(disp, PosicionBruta(posicion), velocidad, limite);
    CambiarFlags(FlagMovTrav, 0);
    return ok;
}

// The limit speed comes from the caller here, not from the configuration as in MoverAPosicion. Kel
// II and Brom III get the gross force, Brom II the net one. The device number is not used.
bool TMaquina::MoverAFuerza(int /*disp*/, double fuerza, double tasa, double velLimite) {
    const int m = getModelo();
    if (m < 0) return false;
    bool ok = false;
    if (m == ModeloKelII)
        ok = KelII.MoverAFuerza(FuerzaBruta(fuerza), tasa, velLimite);
    else if (m == ModeloBromII && BromII)
        ok = BromII->MoverAFuerza(fuerza, tasa, velLimite);
    else if (m == ModeloBromIII && BromIII)
        ok = BromIII->MoverAFuerza(FuerzaBruta(fuerza), tasa, velLimite);
    CambiarFlags(FlagMovTrav, 0);
    return ok;
}

// Only the Kel II cycles; the flag follows the request on every connected model all the same.
bool TMaquina::DetenerCiclado() {
    const int m = getModelo();
    if (m < 0) return false;
    const bool ok = m == ModeloKelII && KelII.DetenerCiclado();
    CambiarFlags(0, FlagMovCiclado);
    return ok;
}

// The driver is asked with the frequency as given, and the Kel II codec refuses one outside the
// configured range; the flag is raised even then, so the result has to be checked.
bool TMaquina::IniciarCiclado(double hz) {
    const int m = getModelo();
    if (m < 0) return false;
    const bool ok = m == ModeloKelII && KelII.IniciarCiclado(hz);
    CambiarFlags(FlagMovCiclado, 0);
    return ok;
}

bool TMaquina::IniciarCicladoMedicion(double hz) {
    const int m = getModelo();
    if (m < 0) return false;
    const bool ok = m == ModeloKelII && KelII.IniciarCicladoMedicion(hz);
    CambiarFlags(FlagMovCiclado, 0);
    return ok;
}

// Raises the cycling flag like the two starts, since the request sets the machine moving;
// DetenerCiclado is the call here that lowers it.
bool TMaquina::IrAReposo() {
    const int m = getModelo();
    if (m < 0) return false;
    const bool ok = m == ModeloKelII && KelII.IrAReposo();
    CambiarFlags(FlagMovCiclado, 0);
    return ok;
}

bool TMaquina::CargarTablaCurva(const float* posiciones, int n) {
    const int m = getModelo();
    if (m < 0) return false;
    // The other models take no table, so the call succeeds there without looking at the arguments.
    if (m != ModeloBromIII) return true;
    if (!posiciones || n <= 0 || !BromIII) return false;
    std::unique_ptr<float[]> brutas(new (std::nothrow) float[static_cast<std::size_t>(n)]);
    if (!brutas) return false;
    {
        // The whole table is converted under one lock, so a change of zero or sign cannot fall
        // between two points and put a step in the curve. The lock is released before the table is
        // sent.
        std::lock_guard g(Bloqueo);
        const double signo = Calib.Signo(TCalibLocal::SignoPosTrav);
        for (int i = 0; i < n; ++i)
            brutas[i] = placa::Real32(signo * posiciones[i] + Calib.CeroPosTrav);
    }
    return BromIII->CargarTabla(brutas.get(), n);
}

bool TMaquina::IniciarCurva(int disp) {
    const int m = getModelo();
    if (m < 0) return false;
    // Models without a table answer true, matching CargarTablaCurva, and the travel flag is raised
    // for them too.
    const bool ok = m != ModeloBromIII || (BromIII && BromIII->IniciarTabla(disp));
    CambiarFlags(FlagMovTrav, 0);
    return ok;
}

std::int32_t TMaquina::GenerarCurvaComando(std::unique_ptr<float[]>& out, const float* posiciones,
                                           std::int32_t n, double dt, double factor) {
    // Emptied first so that every failure returns -1 with no curve in out. The negated comparison
    // refuses a NaN dt too.
    out.reset();
    if (!posiciones || n < 1 || !(dt > 0) || !getConfigCompleta()) return -1;
    // The board's time constant counts only when its reply came in the pause; the block's own value is
    // left as it is, so a later whole-block write does not send a zero the board never had.
    std::uint32_t antes;
    {
        std::lock_guard g(Bloqueo);
        antes = RespuestasCtrlPos;
    }
    if (!PedirCtrlPos()) return -1;
    // Without a fresh reply the compensation runs with a time constant of 0, not with an old value
    // that may not be the board's.
    double tau = 0.0;
    {
        std::lock_guard g(Bloqueo);
        if (RespuestasCtrlPos != antes) tau = Config.CtrlPos_Tau;
    }
    // A first pass with no output just gives the number of points on the 1 ms grid; the second
    // fills a buffer of exactly that size. Both must get the same arguments.
    const std::int32_t m = RemuestrearUniforme(nullptr, 0, posiciones, PasoCurva, n, dt);
    if (m <= 0) return -1;
    std::unique_ptr<float[]> curva(new (std::nothrow) float[static_cast<std::size_t>(m)]);
    if (!curva) return -1;
    RemuestrearUniforme(curva.get(), m, posiciones, PasoCurva, n, dt);
    // Works in place, the curve being source and destination at once. Ownership passes to out only
    // after this step.
    CompensarDerivada(curva.get(), curva.get(), m, factor, tau, PasoCurva);
    out = std::move(curva);
    return m;
}

// ---- receive pump ----

bool TMaquina::BytesPendientes(std::uint32_t& n) {
    // Locks for this call alone, so setters and readers can get in between counting the bytes and
    // reading them.
    std::lock_guard g(Bloqueo);
    return Comu.BytesPendientes(n);
}

bool TMaquina::LeerPuerto(std::uint32_t n) {
    std::lock_guard g(Bloqueo);
    return Comu.LeerPuerto(n);
}

void TMaquina::ProcesarTramas() {
    std::lock_guard g(Bloqueo);
    // Checked under the lock, so the model cannot change while frames are being handed out.
    if (Modelo < 0) return;
    std::uint8_t trama[TComu::LargoMaxRecibido];
    std::uint8_t largo = 0;
    // Takes out every complete frame in one go, with the lock held throughout, so readers see the
    // results of the whole batch. A frame for a Brom model whose driver is null is taken out and
    // dropped.
    while (Comu.ExtraerTrama(trama, largo)) {
        if (Modelo == ModeloKelII)
            KelII.ProcesarTrama(trama, largo);
        else if (TPlacaBrom* b = Brom(Modelo))
            b->ProcesarTrama(trama, largo);
    }
}

void TMaquina::Sondear() {
    // Does nothing for the Kel II or with no model, as Brom gives null for both. The driver is
    // called without Bloqueo held here.
    if (TPlacaBrom* b = Brom(getModelo())) b->Sondear();
}

bool TMaquina::EnviarTrama(const TPayloadPlaca& p) {
    // Hands over the payload's first Largo bytes; the result speaks of the send alone, and waiting
    // for an answer is left to the caller, as Pedir does.
    return Comu.EnviarTrama(p.Bytes, p.Largo);
}
