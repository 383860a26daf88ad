#pragma once

namespace eng {

// Asks the C library to keep freed memory for the next allocation instead of handing it
// back to the system at once. The store opens and closes a scratch tree on every write;
// by default each of those gives its pages back and faults fresh ones in, which costs
// more than the write itself. Call once at start, before the store opens.
void KeepFreedMemory();

}  // namespace eng
