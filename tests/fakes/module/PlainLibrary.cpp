// A shared library that is no module: it lacks the entry point.

extern "C" int ho_fake_plain_function() {
    return 42;
}
