// Marks the control container's classes that a control library built on it
// publishes: its controls derive from them and hosts call them across the
// library's boundary. Everything else of the container stays inside the library.
#pragma once

#define ZORVANT_HOST_EXPORT __attribute__((visibility("default")))
