// Linked into every program and test of the sanitizer build.
//
// Under X the platform's accessibility bridge opens a D-Bus connection whose
// buffer libdbus keeps until the process ends; GLib, PulseAudio and the
// dynamic loader's error text keep a block per thread. None is ours to free,
// so LeakSanitizer is told to pass over them.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libglib-2.0.so\nleak:libpulse.so\nleak:_dlerror_run\n";
}

// LeakSanitizer reads the thread-local storage of every loaded library for
// pointers; after Qt has unloaded an image plugin, GCC 12's LeakSanitizer
// still walks that library's stale range and crashes at exit ("Tracer caught
// signal 11"). Not scanning thread-local storage can only report more; the
// per-thread blocks that only that storage refers to are passed over above.
extern "C" const char* __lsan_default_options() { return "use_tls=0"; }
