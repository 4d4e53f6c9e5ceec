// Linked into every program and test of the sanitizer build. Under X the
// platform's accessibility bridge opens a D-Bus connection whose buffer
// libdbus keeps until the process ends: not ours to free, so LeakSanitizer
// is told to pass over it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
