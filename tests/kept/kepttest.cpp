// What every input becomes through every import, export, import of that
// export and Schedule Now, against the texts kept in tests/kept/files: a
// change of behaviour shows as a change of those files, made in the commit
// that changes the behaviour (`make kept` rewrites them).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "keptdiff.h"
#include "keptinputs.h"
#include "keptrun.h"

namespace {

namespace fs = std::filesystem;

const char* const kHowToAccept =
    "A change that is meant is kept with `make kept`, in the commit that makes it, and that "
    "commit says why; a change nobody asked for is a regression.";

// Rewriting the kept files instead of comparing: QV_KEPT_WRITE=1, and
// never under a locale of a test's choosing, whose files must be the same.
bool rewriting()
{
    const char* write = std::getenv("QV_KEPT_WRITE");
    return write && std::string(write) == "1" && !std::getenv("QV_TEST_LOCALE");
}

// Where this run leaves what it wrote, one folder per input.
std::string builtDir()
{
    const char* locale = std::getenv("QV_TEST_LOCALE");
    return std::string(QV_KEPT_BUILT_DIR) + (locale ? std::string("-") + locale : std::string());
}

// The tables show percentages as the user's locale writes numbers, as
// every window does: under a locale of a test's choosing they are read
// back to the kept form ("60,00%" is "60.00%"), so that what is compared
// is what must not change, the files and every other cell.
std::string asKept(const std::string& name, const std::string& text)
{
    if (!std::getenv("QV_TEST_LOCALE") || name.size() < 4 ||
        name.compare(name.size() - 4, 4, ".txt") != 0 || name.rfind("export", 0) == 0)
        return text;
    static const std::regex kPercent("([0-9]),([0-9][0-9]%)");
    return std::regex_replace(text, kPercent, "$1.$2");
}

std::string bytesOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    if (!out)
        ADD_FAILURE() << "could not write " << path;
}

std::set<std::string> filesIn(const fs::path& folder)
{
    std::set<std::string> names;
    std::error_code missing;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, missing))
        if (entry.is_regular_file())
            names.insert(entry.path().filename().string());
    return names;
}

void writeOutputs(const fs::path& folder, const kept::Outputs& outputs)
{
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& [name, bytes] : outputs)
        writeBytes(folder / name, bytes);
}

// Replaces the kept files of one input by the outputs, touching only the
// files that change, and says which.
void rewriteKept(const fs::path& folder, const kept::Outputs& outputs)
{
    fs::create_directories(folder);
    for (const std::string& name : filesIn(folder))
        if (!outputs.count(name)) {
            fs::remove(folder / name);
            std::cout << "removed " << (folder / name).string() << "\n";
        }
    for (const auto& [name, bytes] : outputs) {
        const fs::path path = folder / name;
        if (fs::exists(path) && bytesOf(path) == bytes)
            continue;
        std::cout << (fs::exists(path) ? "changed " : "added ") << path.string() << "\n";
        writeBytes(path, bytes);
    }
}

std::string testName(const testing::TestParamInfo<kept::Input>& info)
{
    std::string name;
    for (char c : info.param.name)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

class KeptOutputs : public testing::TestWithParam<kept::Input> {};

TEST_P(KeptOutputs, AreTheKeptFiles)
{
    const kept::Input& input = GetParam();
    const kept::Outputs outputs = kept::runInput(input);
    ASSERT_FALSE(outputs.empty());

    const fs::path built = fs::path(builtDir()) / input.name;
    writeOutputs(built, outputs);
    const fs::path keptFolder = fs::path(QV_KEPT_FILES_DIR) / input.name;
    if (rewriting()) {
        rewriteKept(keptFolder, outputs);
        return;
    }

    const std::string keptName = "tests/kept/files/" + input.name + "/";
    for (const auto& [name, written] : outputs) {
        const std::string bytes = asKept(name, written);
        const fs::path path = keptFolder / name;
        if (!fs::exists(path)) {
            ADD_FAILURE() << keptName << name << " is written now but not kept (see "
                          << (built / name).string() << "). " << kHowToAccept;
            continue;
        }
        const std::string diff = kept::unifiedDiff(keptName + name, bytesOf(path),
                                                   "built/" + input.name + "/" + name, bytes);
        if (!diff.empty())
            ADD_FAILURE() << keptName << name << " differs from what the build writes ("
                          << (built / name).string() << "):\n"
                          << diff << kHowToAccept;
    }
    for (const std::string& name : filesIn(keptFolder))
        if (!outputs.count(name))
            ADD_FAILURE() << keptName << name << " is kept but no longer written. " << kHowToAccept;
}

INSTANTIATE_TEST_SUITE_P(Every, KeptOutputs, testing::ValuesIn(kept::allInputs()), testName);

// A folder of kept files whose input is gone would hold outputs nobody
// checks any more.
TEST(KeptFolders, EachBelongsToAnInput)
{
    std::set<std::string> names;
    for (const kept::Input& input : kept::allInputs())
        EXPECT_TRUE(names.insert(input.name).second) << "two inputs named " << input.name;
    std::error_code missing;
    for (const fs::directory_entry& entry : fs::directory_iterator(QV_KEPT_FILES_DIR, missing)) {
        const std::string name = entry.path().filename().string();
        if (names.count(name))
            continue;
        if (rewriting()) {
            fs::remove_all(entry.path());
            std::cout << "removed " << entry.path().string() << "\n";
        } else {
            ADD_FAILURE() << "tests/kept/files/" << name << " belongs to no input. "
                          << kHowToAccept;
        }
    }
}

}  // namespace
