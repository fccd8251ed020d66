// A module that serves no class: it exports no DllGetClassObject.
extern "C" int OlePlainModuleValue()
{
    return 1;
}
