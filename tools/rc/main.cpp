// vlrc: compiles a resource script into a C++ source holding the module's resource blob.
//   vlrc [-I dir]... -o out.cpp [--depfile out.d] script.rc
#include "Compiler.h"
#include "Diagnostics.h"
#include "Writer.h"

#include "kernel/AtomicFile.h"

#include <cstring>
#include <iostream>

namespace {

int Usage()
{
    std::cerr << "usage: vlrc [-I dir]... -o out.cpp [--depfile out.d] script.rc\n";
    return 2;
}

bool Write(const std::string& path, const std::string& content)
{
    // A nonzero result is an errno value, hence strerror.
    if (const int err = vl::kernel::ReplaceFileAtomically(path, content)) {
        std::cerr << "vlrc: cannot write " << path << ": " << std::strerror(err) << "\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    vl::rc::CompileOptions options;
    std::string output, depfile;
    // Only one script is accepted: a second bare argument falls through to Usage.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that ends the command line without its value matches no branch below and leads
        // to Usage; the size check keeps a lone -I out of the joined -Idir form.
        const bool hasValue = i + 1 < argc;
        if (arg == "-I" && hasValue)
            options.includeDirs.emplace_back(argv[++i]);
        else if (arg.rfind("-I", 0) == 0 && arg.size() > 2)
            options.includeDirs.emplace_back(arg.substr(2));
        else if (arg == "-o" && hasValue)
            output = argv[++i];
        else if (arg == "--depfile" && hasValue)
            depfile = argv[++i];
        else if (!arg.empty() && arg[0] != '-' && options.script.empty())
            options.script = arg;
        else
            return Usage();
    }
    if (output.empty() || options.script.empty())
        return Usage();

    try {
        // Nothing is written until the script has compiled, so a CompileError leaves an existing
        // output as it was.
        const vl::rc::CompileOutput compiled = vl::rc::CompileScript(options);
        if (!Write(output, vl::rc::BlobSource(compiled.blob, options.script.filename().string())))
            return 1;
        // The dependency file comes last and names output as its target. If this write fails, the
        // new output stays in place but the exit code is 1.
        if (!depfile.empty() && !Write(depfile, vl::rc::DependencyFile(output, compiled.dependencies)))
            return 1;
    } catch (const vl::rc::CompileError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
