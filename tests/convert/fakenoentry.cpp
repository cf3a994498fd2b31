// A library without the record manager's entry point, for the loader's tests.
extern "C" __attribute__((visibility("default"))) int notTheEntryPoint()
{
    return 0;
}
