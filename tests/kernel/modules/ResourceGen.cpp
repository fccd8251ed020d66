// Writes the resource blob of the resource test module as a source file.
#include "kernel/ResourceFormat.h"

#include <cstdio>
#include <fstream>

using vl::kernel::ResourceKey;

namespace {

// Copies the characters without a terminator, so "first" becomes a resource of exactly 5 bytes.
std::vector<BYTE> Bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s output.cpp\n", argv[0]);
        return 2;
    }
    vl::kernel::ResourceBlobWriter writer;
    writer.Add(ResourceKey::FromId(10), ResourceKey::FromId(1), Bytes("first"));
    writer.Add(ResourceKey::FromId(10), ResourceKey::FromName("Config"), Bytes("config data"));
    writer.Add(ResourceKey::FromName("Custom"), ResourceKey::FromId(7), Bytes("custom"));
    // An empty resource exists and has size 0, which the tests tell apart from one that is not
    // found.
    writer.Add(ResourceKey::FromId(10), ResourceKey::FromId(2), {});
    // A string's position gives its id. Type 6 is the string table, whose blocks hold 16 strings
    // and are numbered from 1: id 17 lies in block 17 / 16 + 1 = 2 at position 1, "Seventeen".
    const std::string strings0to15[vl::kernel::kStringsPerBlock] = {"", "Hello", "Longer text"};
    writer.Add(ResourceKey::FromId(6), ResourceKey::FromId(1), vl::kernel::MakeStringBlock(strings0to15));
    const std::string strings16to31[vl::kernel::kStringsPerBlock] = {"", "Seventeen"};
    writer.Add(ResourceKey::FromId(6), ResourceKey::FromId(2), vl::kernel::MakeStringBlock(strings16to31));
    const std::vector<BYTE> blob = writer.Finish();

    std::ofstream out(argv[1]);
    // A const object at namespace scope has internal linkage in C++ unless declared extern first,
    // so without these declarations other sources could not link to the array.
    out << "#include <cstddef>\nextern \"C\" {\n"
           "extern const unsigned char vl_module_resources[];\n"
           "extern const size_t vl_module_resources_size;\n"
           "const unsigned char vl_module_resources[] = {";
    // The cast makes the stream print a number; a BYTE would come out as a character.
    for (BYTE b : blob)
        out << unsigned(b) << ',';
    out << "};\nconst size_t vl_module_resources_size = sizeof vl_module_resources;\n}\n";
    return out.good() ? 0 : 1;
}
