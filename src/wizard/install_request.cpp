#include "wizard/install_request.h"

#include "runtime/kinds.h"
#include "runtime/properties.h"
#include "wizard/units.h"

namespace {

// Window's thread only.
InstallRequest gRequest;

constexpr Unit kSecondPageInput[] = {Unit::编辑框EX1, Unit::按钮EX2, Unit::选择框EX1, Unit::选择框EX2, Unit::选择框EX3};

}  // namespace

void AcceptInstallRequest(const InstallRequest& request) {
  gRequest = request;
  // The unit flag, not the skin's own: the page keeps its look while it
  // slides out, it only takes no more input.
  for (Unit unit : kSecondPageInput) rt::WriteUnitProperty(rt::Window::Wizard, unit, prop::kDisabled, 1);
}

const InstallRequest& AcceptedInstallRequest() { return gRequest; }
