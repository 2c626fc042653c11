// Caches of system libraries live until the process ends; their size is fixed by the fonts
// installed, not by what the tests draw. The leak checker of sanitised test builds reads
// this list.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
