// Compiles scripts written into a private folder and reads back what they hold.
#pragma once

#include "Compiler.h"
#include "Diagnostics.h"
#include "kernel/ResourceFormat.h"
#include "support/TempDir.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vl::test {

class ScriptFixture : public ::testing::Test {
protected:
    void Write(const std::string& name, const std::string& content)
    {
        std::filesystem::create_directories((m_dir.Path() / name).parent_path());
        std::ofstream(m_dir / name, std::ios::binary) << content;
    }
    void WriteBytes(const std::string& name, const std::vector<BYTE>& bytes)
    {
        Write(name, std::string(bytes.begin(), bytes.end()));
    }
    std::string PathOf(const std::string& name) const { return m_dir / name; }

    // Compiles `script` (written as main.rc) and keeps the blob for Find.
    rc::CompileOutput Compile(const std::string& script, std::vector<std::filesystem::path> includeDirs = {})
    {
        Write("main.rc", script);
        rc::CompileOutput out = rc::CompileScript({PathOf("main.rc"), std::move(includeDirs)});
        m_blob = out.blob;
        return out;
    }

    // The message of the error compiling `script` gives, or "" when it compiles.
    std::string ErrorOf(const std::string& script)
    {
        try {
            Compile(script);
        } catch (const rc::CompileError& e) {
            return e.what();
        }
        return "";
    }

    std::vector<BYTE> Find(kernel::ResourceKey type, kernel::ResourceKey name) const
    {
        const kernel::ResourceBlobReader reader(m_blob.data(), m_blob.size());
        EXPECT_TRUE(reader.IsValid());
        const auto data = reader.Find(type, name);
        if (!data)
            return {};
        return std::vector<BYTE>(data->data, data->data + data->size);
    }
    std::vector<BYTE> Find(WORD type, WORD name) const
    {
        return Find(kernel::ResourceKey::FromId(type), kernel::ResourceKey::FromId(name));
    }

    TempDir m_dir;
    std::vector<BYTE> m_blob;
};

// A tiny image file of the given kind, made here: a BITMAPFILEHEADER and a 1x1
// 24-bit bitmap, or an .ico/.cur directory of one entry around such a bitmap.
inline std::vector<BYTE> TinyBitmapFile()
{
    std::vector<BYTE> b(14 + 40 + 4, 0);
    b[0] = 'B', b[1] = 'M';
    SetDword(b.data(), 2, static_cast<DWORD>(b.size()));
    SetDword(b.data(), 10, 54);
    SetDword(b.data(), 14, 40);
    SetDword(b.data(), 18, 1), SetDword(b.data(), 22, 1);
    SetWord(b.data(), 26, 1), SetWord(b.data(), 28, 24);
    b[54] = 0x11, b[55] = 0x22, b[56] = 0x33;
    return b;
}

inline std::vector<BYTE> TinyIconFile(WORD type)
{
    const std::vector<BYTE> bmp = TinyBitmapFile();
    std::vector<BYTE> f(6 + 16 + bmp.size() - 14, 0);
    SetWord(f.data(), 2, type);
    SetWord(f.data(), 4, 1);
    f[6] = 1, f[7] = 1;
    SetDword(f.data(), 14, static_cast<DWORD>(bmp.size() - 14));
    SetDword(f.data(), 18, 22);
    std::copy(bmp.begin() + 14, bmp.end(), f.begin() + 22);
    return f;
}

} // namespace vl::test
