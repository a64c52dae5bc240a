// The copy a test re-run as nobody reads instead of the checkout: open to others, holding the assets, named
// to the re-run in its environment with the leak checker's suppressions file copied beside them, and gone after.
// Nothing else sees the suppressions: the leak checker reads them only when something leaked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "AssetDir.h"
#include "PlayerCopy.h"
#include "SourceDir.h"

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for one test and puts back what was there before.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : mName(name)
    {
        const char* before = std::getenv(name);
        mHad = before != nullptr;
        if (mHad) mBefore = before;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable()
    {
        if (mHad) {
            setenv(mName, mBefore.c_str(), 1);
        } else {
            unsetenv(mName);
        }
    }

private:
    const char* mName;
    bool mHad = false;
    std::string mBefore;
};

std::string contentsOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> startingWith(const std::vector<std::string>& variables, const std::string& start)
{
    std::vector<std::string> found;
    std::copy_if(variables.begin(), variables.end(), std::back_inserter(found),
                 [&](const std::string& v) { return v.rfind(start, 0) == 0; });
    return found;
}

TEST(PlayerCopy, HoldsWhatTheRerunReadsAndPointsItsEnvironmentThere)
{
    const AssetDir scratch;
    scratch.writeFile("first.supp", "leak:libfirst.so\n");
    scratch.writeFile("last.supp", "leak:liblast.so\n");
    const ScopedVariable options("LSAN_OPTIONS", "suppressions=" + scratch.path("first.supp") +
                                                     ":print_suppressions=0:suppressions=" + scratch.path("last.supp"));
    // A value left from elsewhere is replaced, not doubled.
    const ScopedVariable earlier(SOURCE_COPY_VARIABLE, KELVARA_SOURCE_DIR);
    const ScopedVariable kept("KELVARA_TEST_KEPT", "as it was");
    std::string root;
    {
        const PlayerCopy copy;
        ASSERT_TRUE(copy.ok()) << copy.error();
        root = copy.root();
        struct stat st {};
        ASSERT_EQ(stat(root.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0005, 0005u) << "others may not enter " << root;
        const std::string picture = "/assets/rock.png";
        EXPECT_EQ(contentsOf(root + picture), contentsOf(KELVARA_SOURCE_DIR + picture));

        const std::vector<std::string>& variables = copy.environment();
        EXPECT_EQ(startingWith(variables, std::string(SOURCE_COPY_VARIABLE) + "="),
                  std::vector<std::string>{std::string(SOURCE_COPY_VARIABLE) + "=" + root});
        const std::string copied = root + "/lsan.supp";
        EXPECT_EQ(startingWith(variables, "LSAN_OPTIONS="),
                  std::vector<std::string>{"LSAN_OPTIONS=suppressions=" + copied +
                                           ":print_suppressions=0:suppressions=" + copied});
        EXPECT_EQ(contentsOf(copied), "leak:liblast.so\n");
        EXPECT_EQ(startingWith(variables, "KELVARA_TEST_KEPT="),
                  std::vector<std::string>{"KELVARA_TEST_KEPT=as it was"});
    }
    EXPECT_FALSE(fs::exists(root));
}

TEST(PlayerCopy, ASuppressionsFileThatCannotBeCopiedIsAnError)
{
    const ScopedVariable options("LSAN_OPTIONS", "suppressions=/no/such/folder/lsan.supp");
    const PlayerCopy copy;
    EXPECT_FALSE(copy.ok());
    EXPECT_NE(copy.error().find("/no/such/folder/lsan.supp"), std::string::npos) << copy.error();
}

} // namespace
