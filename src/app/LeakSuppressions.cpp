// Caches of system libraries (fonts, the GL driver) live until the process ends; their size
// is fixed by what is installed, not by what the program draws. The leak checker of sanitised
// builds reads this list; it names system libraries only, never this program's own code.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libEGL_mesa\n"
           "leak:libgallium\n"
           "leak:_dri.so\n"
           "leak:libLLVM\n"
           "leak:libglapi\n";
}

// The sanitiser runtime of this compiler takes some of the GL driver's thread-local blocks
// for an old C library's layout and reads past them, so the leak check at exit dies now and
// then while the driver's threads run. Those blocks hold only the driver's own state.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
