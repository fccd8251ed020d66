#include "Writer.h"


namespace vl::rc {

namespace {

std::string MakeEscaped(const std::string& path)
{
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '\\')
            out += '\\';
        else if (c == '$')
            out += '$';
        out += c;
    }
    return out;
}

} // namespace

std::string BlobSource(const std::vector<BYTE>& blob, const std::string& scriptName)
{
    std::string out = "// Compiled by vlrc from " + scriptName + "; do not edit.\n#include <cstddef>\n\n";
    out += "extern \"C\" {\n";
    out += "__attribute__((visibility(\"hidden\"))) alignas(8) extern const unsigned char vl_module_resources[] = {";
    for (size_t i = 0; i < blob.size(); ++i) {
        if (i % 20 == 0)
            out += "\n    ";
        out += std::to_string(blob[i]) + ",";
    }
    out += "\n};\n";
    out += "__attribute__((visibility(\"hidden\"))) extern const size_t vl_module_resources_size = " +
           std::to_string(blob.size()) + ";\n}\n";
    return out;
}

std::string DependencyFile(const std::string& target, const std::vector<std::filesystem::path>& dependencies)
{
    std::string out = MakeEscaped(target) + ":";
    for (const auto& dep : dependencies)
        out += " \\\n  " + MakeEscaped(std::filesystem::absolute(dep).lexically_normal().string());
    return out + "\n";
}

} // namespace vl::rc
