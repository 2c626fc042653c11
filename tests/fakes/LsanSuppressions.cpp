// Caches of system libraries (fonts, the GL driver) live until the process ends; their size
// is fixed by what is installed, not by what the tests draw. The leak checker of sanitised
// test builds reads this list.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libEGL_mesa\n"
           "leak:libgallium\n"
           "leak:_dri.so\n"
           "leak:libLLVM\n"
           "leak:libglapi\n";
}
