#pragma once
// The traverse position calibration window as the calibration move sees it. The window lives above this
// folder, so it implements this and installs it in CalibracionTrav while it exists; while it is null the
// move reports nothing.

class TCalibracionTrav {
public:
    // The net traverse position (mm) where the calibration move ended.
    virtual void MostrarDesplazamientoSensado(double posicionFinal) = 0;

protected:
    ~TCalibracionTrav() = default;
};

extern TCalibracionTrav* CalibracionTrav;
