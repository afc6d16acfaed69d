// TRAZIO: the device-independent graphics library's public interface.
#pragma once

namespace trazio {

// Closes the current device and frees the library's state; nothing when no
// device is open.
void DFINISH(int flag);

}  // namespace trazio
