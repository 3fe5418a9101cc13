#include "widgets/tapplication.h"

#include "core/dialogs.h"
#include "platform/platform.h"
#include "widgets/tform.h"

TApplication::~TApplication() {
  while (!forms_.empty()) forms_.pop_back();
}

void TApplication::HandleEvent(const std::function<void()>& action) {
  // The program's handlers catch nothing: a platform error ends the handler where it arose,
  // the user is told, and the event loop carries on with what the window already shows.
  try {
    action();
  } catch (const EPlatformError& error) {
    dialogs_.ShowError(error.message);
  }
}
