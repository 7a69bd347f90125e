#include "model_files/ini_cst.hpp"

#include <cmath>

#include "model_files/modd_cst.hpp"

namespace model_files {

void ini_cst() {
  // Every operation is rounded to single precision, as the model does.
  const float avogadro = 6.0221367e+23f;
  const float boltzmann = 1.380658e-23f;
  const float molar_mass_dry_air = 28.9644e-3f;
  modd_cst::XPI = 2.f * std::asin(1.f);
  modd_cst::XRADIUS = 6371229.f;
  const float gas_constant = avogadro * boltzmann;
  modd_cst::XRD = gas_constant / molar_mass_dry_air;
  modd_cst::XCPD = 3.5f * modd_cst::XRD;
  modd_cst::XP00 = 1.e5f;
  modd_cst::XTT = 273.16f;
}

}  // namespace model_files
