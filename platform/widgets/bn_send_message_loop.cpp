#include "platform/widgets/bn_send_message_loop.h"

namespace eng {

void BN_SendMessageLoop::OnPressDown() {
  if (_pressToggle) return;  // already held
  _pressToggle = true;
  _isFirst = true;
  StartRoutine(Repeat());
}

void BN_SendMessageLoop::OnPressUp() {
  if (!_pressToggle) return;
  _pressToggle = false;
  _isFirst = false;
}

Routine BN_SendMessageLoop::Repeat() {
  for (;;) {
    SendMessage(_sendMessageTarget.get(), _message);
    // The short first wait is what makes a quick tap call only once.
    co_await WaitSeconds{0.1f};
    if (!_pressToggle) co_return;
    if (_isFirst) {
      _isFirst = false;
      co_await WaitSeconds{_firstDelay};
    } else {
      co_await WaitSeconds{_loopDelay};
    }
    if (!_pressToggle) co_return;
  }
}

}  // namespace eng
