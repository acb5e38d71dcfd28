#pragma once
// One test machine as the rest of the program sees it: a device whose connected model selects the board
// driver (3 Kel II, 4 Brom II, 5 Brom III), its machine file "Maquina" + number + ".cfg" (connection record
// and local calibration), the board's configuration block as last received, the 4,096-entry sample ring with
// its readers, the four analog-channel rings, and the motion commands with the net-to-gross conversion.
//
// Every operation checks the connected model and calls the matching driver; a model without the command
// answers false and sends nothing. Commands are sent and forgotten: the board's replies come back through
// the receive pump (ProcesarTramas), which writes them into the block and the rings under the device lock.
// Configuration setters hold the device lock through their send and pause; readback requests, the store
// command and motion commands wait without it, so the pump can store the replies meanwhile.

#include "machine/CalibLocal.h"
#include "machine/ConfigMaq.h"
#include "machine/IdxCirc.h"
#include "machine/KelII.h"
#include "machine/ModuloExterno.h"
#include "machine/MuestraMaquina.h"
#include "machine/PayloadPlaca.h"
#include "machine/PlacaBrom.h"
#include "machine/ValorCanal.h"
#include "platform/vcl/AnsiString.h"
#include "records/GeneradorCurva.h"

#include <cstdint>
#include <memory>

class TMaquina : public TModuloExterno, public TGeneradorCurva {
public:
    static constexpr int ModeloKelII = 3;
    static constexpr int ModeloBromII = 4;
    static constexpr int ModeloBromIII = 5;
    static constexpr int CantCanales = 4;
    static constexpr int DispAnalogico = 10;
    static constexpr int DispTodos = 255;
    // Motion flags: what was commanded through this object, not what the board does.
    static constexpr std::uint32_t FlagMovTrav = 0x1;    // a traverse motion was commanded and not stopped
    static constexpr std::uint32_t FlagMovCiclado = 0x2; // the shock actuator was set cycling, not stopped

    // directorio ends with the separator; indice is the slot 0 .. 3.
    TMaquina(const AnsiString& directorio, int indice);
    ~TMaquina() override;

    // As the base's, and the analog-channel rings are emptied too.
    void ReiniciarMuestras();
    bool Conectar();
    bool ConectarNumSerie(const char* numSerie);
    bool Desconectar();

    int getIndice() const { return Indice; }
    AnsiString getNombreArchivo() const { return NombreArchivo; }

    // Machine file: the connection record, then the local calibration.
    bool GuardarCfg();
    // A missing or short file restores the defaults and answers false; a longer one is read for its start.
    bool CargarCfg();
    void CfgPorDefecto();

    // Local calibration, memory only (GuardarCfg keeps it); connected or not.
    double getCeroPosTrav();
    void setCeroPosTrav(double mm);
    double getCeroFueTrav();
    void setCeroFueTrav(double kgf);
    double getCeroFueAmort();
    void setCeroFueAmort(double kgf);
    double getTrackCarreraMin();
    void setTrackCarreraMin(double mm);
    // -1 or +1; a negative argument inverts, zero counts as positive.
    int getSignoPosTrav();
    void setSignoPosTrav(int signo);
    int getSignoFueTrav();
    void setSignoFueTrav(int signo);
    int getSignoFueAmort();
    void setSignoFueAmort(int signo);

    // Configuration block. Kel II and Brom II blocks count as complete once every readback reply of the
    // model's mask arrived since the last reset; a Brom III block always does.
    bool getConfigCompleta();
    bool getConfigMaq(TConfigMaq* out);
    // Sends the whole block (Kel II 2, Brom II 1) and forgets the replies received; the block itself is
    // refreshed only by the replies.
    bool setConfigMaq(const TConfigMaq& c);
    bool CargarConfigDefecto(int disp);
    bool RecargarConfigPlaca(int disp);
    // Followed by 4,000 ms.
    bool GuardarConfigPlaca(int disp);
    // Asks (Kel II) and copies the minimum stroke without the completeness check. On a Kel II only a reply
    // that came after the request counts: without one the value is not known.
    bool getCarreraMin(float* out);
    bool setCarreraMin(float mm);
    bool PedirCarreraMin();

    // Per-group getters: when connected, send the group's Brom III readback request whatever the board
    // (400 ms), then copy the group when the block is complete. Any output may be null.
    bool getConfDisp(int disp, std::uint16_t* flags, std::uint16_t* numero);
    bool getCalibFuerza(double* ganancia, double* offset);
    bool getFlagsFue(std::uint32_t* flags);
    bool getCalibPosTrav(double* escala);
    bool getFlagsPos(std::uint32_t* flags);
    bool getFlagsCtrl(std::uint32_t* flags);
    bool getCtrlPos(float* tau, float* errorFinal);
    bool getCtrlFue(float* tau, float* errorFinal, float* corrDeltaT, float* tauFiltro);
    bool getRefDrive(float* paso, float* velMin, float* velMax);
    bool getLimites(float* posMin, float* posMax, float* fueRev, float* fueFor);
    bool getCalibAna(int disp, int canal, float* ganancia, float* offset);
    bool getFlagsAna(int disp, int canal, std::uint32_t* flags);
    // No request: the block's value when complete.
    bool getCalibPosAmort(double* escala);
    bool getErrorFrec(double* hz);
    bool getCtrlFrecErrorPorc(double* fraccion);
    bool getFrecPosic(double* hz);

    // Per-group setters: the model's command, sent with the device lock held through its pause. Gains and
    // scales are sent as absolute values; the lower force limit goes out negated.
    bool setConfDisp(int disp, std::uint16_t flags, std::uint16_t numero);
    bool setCalibFuerza(float ganancia, float offset);
    bool setFlagsFue(std::uint32_t flags);
    bool setCalibPosTrav(float escala);
    bool setFlagsPos(std::uint32_t flags);
    bool setFlagsCtrl(std::uint32_t flags);
    bool setCtrlPos(float tau, float errorFinal);
    bool setCtrlFue(float tau, float errorFinal, float corrDeltaT, float tauFiltro);
    bool setRefDrive(float paso, float velMin, float velMax);
    bool setLimites(float posMin, float posMax, float fueRev, float fueFor);
    bool setCalibPosAmort(float escala);
    bool setCalibAna(int disp, int canal, float ganancia, float offset);
    bool setFlagsAna(int disp, int canal, std::uint32_t flags);

    // The requests alone (400 ms each), neither model nor connection checked.
    bool PedirConfDisp(int disp);
    bool PedirCalibPos();
    bool PedirCalibFuerza(int disp, int canal);
    bool PedirFlagsFue(int disp, int canal);
    bool PedirFlagsCtrl();
    bool PedirCtrlPos();
    bool PedirCtrlFue();
    bool PedirRefDrive();
    bool PedirLimites();

    // Derived from the block (Kel II, Brom II) or the newest sample (Brom III); false while not connected.
    bool getTravPosAbsEnab();
    bool getPosTravCeroFor();
    bool getCompHaciaAbajo();
    bool getTravLimitFueEnab();
    bool getTravLimitPosEnab();

    // Sample ring readers; false (or 0) for a null output or nothing to read.
    bool VerSiguienteMuestra(TMuestraMaquina* out);
    bool LeerSiguienteMuestra(TMuestraMaquina* out);
    // The last min(n, held) samples, oldest first.
    int LeerUltimasMuestras(TMuestraMaquina* out, int n);
    // An unread sample exists and the newest one's board time is at or after t (us, wrapping).
    bool HayMuestraEnTiempo(std::int32_t t);
    // Moves the reader past the unread samples at or before t and copies the last sample at or before t
    // (the one before the reader when none was passed and it is still held). Times compare by their signed
    // difference, so alignment holds across the wrap of the microsecond count.
    bool LeerMuestraEnTiempo(TMuestraMaquina* out, std::int32_t t);
    bool HayValorCanalEnTiempo(int canal, std::int32_t t);
    bool LeerValorCanalEnTiempo(int canal, TValorCanal* out, std::int32_t t);
    int LeerUltimosValoresCanal(int canal, float* valores, int n);
    // Readers to the heads; the time base restarts.
    void ReiniciarLectores();

    // Newest sample; false while the ring is empty (getFlagsMovimiento: for a null output only).
    bool getFlagsMovimiento(std::uint32_t* flags);
    bool getEstadoCtrl(std::uint32_t* palabra);
    bool getEstadoPos(std::uint32_t* estado);
    bool getFuerza(double* kgf);
    // Net and gross traverse position from the raw count, mm.
    bool getPosicion(double* neta, double* bruta);
    bool getEstadoCiclado(std::uint32_t* estado);
    bool getFuerzaAmort(double* kgf);
    bool getFrecuencia(double* hz);
    bool getCarrera(double* mm);
    int LeerUltimasFuerzas(double* netas, double* brutas, int n);
    int LeerUltimasFuerzasAmort(double* netas, double* brutas, int n);

    // Motion; false when not connected or not sent. disp is the Brom III device (0 main board). Positions
    // and forces are net; the machine converts them to the board's gross values.
    bool DetenerMovimiento(int disp);
    bool MoverVelocidad(int disp, double direccion, double velocidad);
    bool BuscarCero(int disp, double velocidad);
    bool MoverAPosicion(int disp, double posicion, double velocidad);
    bool MoverAFuerza(int disp, double fuerza, double tasa, double velLimite);
    bool DetenerCiclado();
    bool IniciarCiclado(double hz);
    bool IniciarCicladoMedicion(double hz);
    bool IrAReposo();
    bool CargarTablaCurva(const float* posiciones, int n);
    bool IniciarCurva(int disp);
    // The command curve of a curve-tracking test: the positions resampled to 1 ms with the position loop's
    // lag compensated by factor. -1 when refused.
    std::int32_t GenerarCurvaComando(std::unique_ptr<float[]>& out, const float* posiciones, std::int32_t n,
                                     double dt, double factor) override;

    // Receive pump steps.
    bool BytesPendientes(std::uint32_t& n);
    bool LeerPuerto(std::uint32_t n);
    void ProcesarTramas();
    void Sondear();

    // For the board drivers, under the device lock (re-entrant).
    TCriticalSection& getBloqueo() { return Bloqueo; }
    TConfigMaq& getBloqueConfig() { return Config; }
    const TCalibLocal& getCalibLocal() const { return Calib; }
    // The entry the next decoded sample goes to, made visible by AvanzarMuestra.
    TMuestraMaquina& MuestraEnEscritura() { return Muestras[IdxEscritura]; }
    // The newest committed sample; null while the ring is empty (the first sample has no previous one).
    const TMuestraMaquina* UltimaMuestra() const;
    void AvanzarMuestra();
    bool ReinicioTiempoPendiente() const { return ReiniciarTiempo; }
    void TiempoReiniciado() { ReiniciarTiempo = false; }
    void MarcarConfigRecibida(std::uint32_t bits) { ConfigRecibida |= bits; }
    // A reply stored the position-control group.
    void RegistrarCtrlPos() { ++RespuestasCtrlPos; }
    // A reply stored the minimum stroke.
    void RegistrarCarreraMin() { ++RespuestasCarreraMin; }
    // Channels beyond the four rings are dropped.
    void AgregarValorCanal(int canal, std::uint32_t tiempo, std::uint32_t bits);
    bool EnviarTrama(const TPayloadPlaca& p);

private:
    void ReiniciarCanales();
    TPlacaBrom* Brom(int modelo);
    bool Pedir(std::uint16_t codigo, int disp = 0, int canal = 0);
    template <class Copiar> bool LeerGrupo(std::uint16_t pedido, int disp, int canal, Copiar copiar);
    template <class Copiar> bool LeerBloque(Copiar copiar);
    template <class Enviar> bool Fijar(bool limpiaRecibida, Enviar enviar);
    bool FlagDerivado(std::uint32_t TConfigMaq::*campo, std::uint32_t bit, std::uint32_t bitMuestra,
                      bool deEstadoPos);
    template <class Copiar> bool LeerUltima(Copiar copiar);
    template <class Copiar> int LeerUltimas(int n, Copiar copiar);
    bool CanalValido(int canal) const { return canal >= 0 && canal < CantCanales; }
    void CambiarFlags(std::uint32_t poner, std::uint32_t quitar);
    double PosicionBruta(double neta);
    double FuerzaBruta(double neta);

    int Indice;
    std::unique_ptr<TMuestraMaquina[]> Muestras;
    std::unique_ptr<TValorCanal[]> Canales[CantCanales];
    TIdxCirc IdxCanales[CantCanales];
    TKelII KelII;
    std::unique_ptr<TPlacaBrom> BromII;
    std::unique_ptr<TPlacaBrom> BromIII;
    std::uint32_t FlagsMovimiento = 0;
    AnsiString NombreArchivo;
    TConfigMaq Config{};
    TCalibLocal Calib{};
    std::uint32_t RespuestasCtrlPos = 0;
    std::uint32_t RespuestasCarreraMin = 0;
};

// The four machines of the program, slots 0 .. 3, created and deleted by the main window.
extern TMaquina* Maquinas[4];
