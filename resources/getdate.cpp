// The module's build date, as the compiler writes it: "Mmm dd yyyy".
extern "C" __attribute__((visibility("default"))) const char* GetDate() { return __DATE__; }
