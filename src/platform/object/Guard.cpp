/*
 * Turns a caught failure into one stderr line naming the component's runtime type and its object,
 * and keeps a running count.
 */
#include "platform/object/Guard.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "platform/object/GameObject.h"

namespace engine {
namespace {
int g_failures = 0;
}

void ReportFailure(const char* what, const Component* source, const char* reason) {
    ++g_failures;
    if (!source) {
        std::fprintf(stderr, "engine: %s failed: %s\n", what, reason);
        return;
    }
    int status = 0;
    // The demangled name is allocated with malloc, hence the free below; if demangling fails the
    // line says "a component".
    char* type = abi::__cxa_demangle(typeid(*source).name(), nullptr, nullptr, &status);
    const GameObject* go = source->gameObject();
    std::fprintf(stderr, "engine: %s of %s on \"%s\" failed: %s\n", what,
                 status == 0 && type ? type : "a component", go ? go->name().c_str() : "?", reason);
    std::free(type);
}

int FailureCount() { return g_failures; }

}  // namespace engine
