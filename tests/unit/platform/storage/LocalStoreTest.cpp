/*
 * Exercises a named key-value store that is loaded from a JSON file in a folder and written back
 * by flush, by close or when its last holder lets go. Handles to one name share one store, so a
 * test that wants to see the disk must first drop every handle and then open again. Other tests
 * place damaged files, folders or blocked names where the save belongs and check that the old
 * bytes are kept and that the log says so. Class aliases are state shared by the whole process,
 * which the fixture clears after each test.
 */
#include "platform/storage/LocalStore.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "fakes/TempFolder.h"
#include "platform/runtime/Log.h"
#include "platform/storage/ClassAliases.h"

using namespace platform::storage;
using platform::runtime::LogCapture;
using platform::value::List;
using platform::value::Value;

namespace {

// The tag saved with a record and the one registered for decoding must be the same text, so both
// take it from here.
constexpr const char* kLevelAlias = "com.example.vo.LevelVO";

// The native type that the registered decoder builds from a record's "stars" and "name".
struct Level {
    int32_t stars = 0;
    std::string name;
};

// Reads in binary so that bytes compare exactly. A missing file gives an empty string, just as an
// empty file does.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary, so the file is closed and its bytes handed over before the function
// returns. An existing file is replaced.
void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// Makes a folder read-only for this thread while it lives: its mode loses the write bits, and
// the thread drops the rights that would let it write there anyway (tests may run as root).
class ReadOnlyFolder {
public:
    // The rights are read first so that the destructor can put them back. The mode is changed
    // before the rights are dropped, because CAP_FOWNER may be needed to change it. Only the
    // effective set is reduced; the permitted set stays, which is what allows the rights to be
    // raised again.
    explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
        syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        // All three capabilities have numbers below 32, so their bits lie in the first of the two
        // 32-bit halves.
        reduced[0].effective &=
            ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        std::filesystem::permissions(folder_,
                                     std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_write |
                                         std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove);
        syscall(SYS_capset, &header_, reduced);
    }
    // Runs in the reverse order: rights first, then the mode. Only the owner's write bit is added
    // back, which is enough for the owner to clean the folder up.
    ~ReadOnlyFolder() {
        syscall(SYS_capset, &header_, saved_);
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
    }
    // A copy would restore the rights and the mode a second time, possibly while the other object
    // still relies on them being reduced.
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    std::filesystem::path folder_;
    // Process id 0 means the calling thread. Version 3 of the interface passes two data elements,
    // hence the arrays of two.
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
};

// Gives each test an empty folder of its own, so stores with the same name in different tests
// never meet.
struct LocalStoreFixture : ::testing::Test {
    fakes::TempFolder folder;

    // Returns the store already held under this name, if there is one; otherwise it loads from the
    // folder. The result is null for a refused name.
    std::shared_ptr<LocalStore> open(const std::string& name = "moss_lantern") {
        return LocalStore::getLocal(name, folder.path());
    }
    void TearDown() override { ClassAliases::clear(); }
};

// An empty alias gives a plain record without a class tag.
Value levelRecord(int32_t stars, const std::string& alias) {
    Value level = Value::record(alias);
    level.set("stars", stars);
    level.set("name", "garden");
    return level;
}

}  // namespace

TEST_F(LocalStoreFixture, ValuesSurviveARestart) {
    Value list = List{true, 3, "x"};
    {
        // The inner scope ends the store's life. Without it the open below would return the same
        // object and nothing would be read from disk.
        auto store = open();
        store->set("soundOn", false);
        store->set("numTokens", 250);
        // Too large for 32 bits and with a fraction, so the value survives only if it is saved as
        // a full double.
        store->set("loterryTime", 1767225600123.5);
        store->set("name", "Ann");
        store->set("locks", list);
        ASSERT_EQ(store->flush(), FlushStatus::Flushed);
    }
    auto again = open();
    EXPECT_EQ(again->get("soundOn"), Value(false));
    EXPECT_EQ(again->get("numTokens"), Value(250));
    EXPECT_EQ(again->get("loterryTime"), Value(1767225600123.5));
    EXPECT_EQ(again->get("name"), Value("Ann"));
    EXPECT_EQ(again->get("locks"), list);
    EXPECT_TRUE(again->get("missing").isNull());
}

TEST_F(LocalStoreFixture, OpeningAHeldNameGivesTheSameStore) {
    auto first = open();
    first->set("k", 1);
    auto second = open();
    EXPECT_EQ(first.get(), second.get());
    EXPECT_NE(open("other").get(), first.get());
}

TEST_F(LocalStoreFixture, UnsavedChangesAreWrittenWhenTheLastHolderLetsGo) {
    // The handle is a temporary and dies at the end of this statement, which must write the value.
    // The next line then opens a fresh store from the file.
    open()->set("k", 7);
    EXPECT_EQ(open()->get("k"), Value(7));
}

TEST_F(LocalStoreFixture, SettingTheValuesItHoldsLeavesNothingToWrite) {
    writeFile(folder.path() / "moss_lantern.json", R"({"a":0,"b":[1,"x"],"c":0.5})");
    auto store = open();
    // With the file gone, its return would reveal any write. Setting equal values must not mark
    // the store as changed, so close has nothing to do and still reports success.
    std::filesystem::remove(folder.path() / "moss_lantern.json");
    store->set("a", 0);
    store->set("b", List{1, "x"});
    store->set("c", 0.5);
    EXPECT_EQ(store->close(), FlushStatus::Flushed);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "moss_lantern.json"));
    // A number of another kind is a change: it reads back as that kind.
    store->set("a", 0.0);
    EXPECT_EQ(store->close(), FlushStatus::Flushed);
    // Dropped so that the next open reads the type from the file and not from memory.
    store.reset();
    EXPECT_EQ(open()->get("a").type(), Value::Type::Real);
}

TEST_F(LocalStoreFixture, RemoveAndClear) {
    auto store = open();
    store->set("a", 1);
    store->set("b", 2);
    store->remove("a");
    store->flush();
    EXPECT_FALSE(store->has("a"));
    EXPECT_TRUE(store->has("b"));
    // Clearing takes effect on disk at once: the file is gone without a flush. Letting go of the
    // store afterwards must not bring the old values back.
    store->clear();
    EXPECT_FALSE(store->has("b"));
    EXPECT_FALSE(std::filesystem::exists(store->file()));
    store.reset();
    EXPECT_FALSE(open()->has("b"));
}

TEST_F(LocalStoreFixture, TypedRecordsComeBackAsTheirClass) {
    // The decoder returns a std::any, and decodeAs<Level> gives a value only when a decoder is
    // registered for the record's tag and yields that type.
    ClassAliases::registerClassAlias(kLevelAlias, [](const Value& v) {
        return std::any(Level{v["stars"].asInt(), v["name"].asText()});
    });
    {
        auto store = open();
        store->set("mapLevels_arr", List{levelRecord(3, kLevelAlias), levelRecord(1, {})});
        store->flush();
    }
    auto store = open();
    const auto& levels = store->get("mapLevels_arr").list();
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].asRecord().classAlias, kLevelAlias);
    auto level = ClassAliases::decodeAs<Level>(levels[0]);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->stars, 3);
    EXPECT_EQ(level->name, "garden");
    // A record saved without its tag still loads, as a plain record.
    EXPECT_EQ(levels[1].asRecord().classAlias, "");
    EXPECT_EQ(levels[1]["stars"], Value(1));
    // With no tag there is no decoder to look up, so the record stays readable by field but does
    // not become a Level.
    EXPECT_FALSE(ClassAliases::decodeAs<Level>(levels[1]));
}

TEST_F(LocalStoreFixture, AnUnregisteredAliasIsKeptButNotDecoded) {
    open()->set("x", levelRecord(2, "com.example.Unknown"));
    Value loaded = open()->get("x");
    EXPECT_EQ(loaded.asRecord().classAlias, "com.example.Unknown");
    // The tag and the fields survive the round trip even though nothing can decode them, so saving
    // again would not lose the class.
    EXPECT_FALSE(ClassAliases::decode(loaded).has_value());
}

TEST_F(LocalStoreFixture, OnlyPlainNamesOpen) {
    // A name becomes part of a file name, so separators, dot folders, control characters, and
    // spaces at either end are refused. A leading dot or an inner space is fine, as the accepted
    // names below show.
    for (const char* name : {"", ".", "..", "../up", "a/b", "a\\b", "/abs", "x\n", "a:b", " lead",
                             "trail ", "$HOME", "a*"}) {
        LogCapture log;
        EXPECT_EQ(open(name), nullptr) << name;
        EXPECT_TRUE(log.contains("refused store name")) << name;
    }
    EXPECT_EQ(open(std::string(201, 'a')), nullptr);
    for (const char* name : {".kbztrans", "uniqueIDs", "moss_lantern", "a-b.c d"}) {
        EXPECT_NE(open(name), nullptr) << name;
    }
}

TEST_F(LocalStoreFixture, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The garbage row passes its length, 10, because a plain literal would stop at the embedded
    // zero. The list and the bare number are valid JSON but hold no fields. The row with 100,000
    // open brackets must end in a refusal, not in exhausted stack.
    const Case cases[] = {
        {"truncated", R"({"numTokens": 12, "soundOn": tr)"},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\xff", 10)},
        {"empty", ""},
        {"not a record", "[1, 2, 3]"},
        {"a bare number", "42"},
        {"nested too deep", "{\"a\":" + std::string(100000, '[') + "}"},
    };
    for (const auto& c : cases) {
        // A folder for each case keeps the copy's number at 1.
        fakes::TempFolder own;
        writeFile(own / "save.json", c.bytes);
        LogCapture log;
        auto store = LocalStore::getLocal("save", own.path());
        EXPECT_TRUE(store->data().asRecord().fields.empty()) << c.what;
        EXPECT_EQ(readFile(own / "save.corrupt-1.json"), c.bytes) << c.what;
        // The store is still held and has not been flushed by the test, so opening itself must
        // have put a fresh empty record in place.
        EXPECT_EQ(readFile(own / "save.json"), "{}") << c.what;
        EXPECT_TRUE(log.contains("kept as save.corrupt-1.json")) << c.what;
    }
}

TEST_F(LocalStoreFixture, AFolderOrAnOversizedFileInPlaceOfTheSaveIsKeptAside) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* logged;
    };
    const Case cases[] = {
        {"a folder", [](const auto& file) { std::filesystem::create_directories(file / "inside"); },
         "is a folder"},
        {"too large",
         [](const auto& file) {
             writeFile(file, "{}");
             // One byte over the limit is the smallest size that must be refused. The content
             // begins as valid JSON, so size alone decides.
             std::filesystem::resize_file(file, LocalStore::kMaxFileBytes + 1);
         },
         "is larger than"},
    };
    for (const auto& c : cases) {
        fakes::TempFolder own;
        c.make(own / "save.json");
        LogCapture log;
        auto store = LocalStore::getLocal("save", own.path());
        EXPECT_TRUE(store->data().asRecord().fields.empty()) << c.what;
        EXPECT_TRUE(std::filesystem::exists(own / "save.corrupt-1.json")) << c.what;
        EXPECT_TRUE(log.contains(c.logged)) << c.what;
        // Moving the obstacle away frees the name, so the store must work normally from here on.
        store->set("k", 1);
        EXPECT_EQ(store->flush(), FlushStatus::Flushed) << c.what;
        EXPECT_EQ(readFile(own / "save.json"), R"({"k":1})") << c.what;
    }
}

TEST_F(LocalStoreFixture, ADamagedFileThatCannotBeKeptAsideIsNeverWrittenOver) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::function<std::shared_ptr<LocalStore>()> openStore;
    };
    const Case cases[] = {
        {"every name for a copy is taken",
         [&] {
             // Takes every number from 1 to 1000, so the search for a free copy name must give up.
             for (int n = 1; n <= 1000; ++n)
                 writeFile(folder / ("s.corrupt-" + std::to_string(n) + ".json"), "older");
         },
         [&] { return open("s"); }},
        {"the folder refuses the rename", [] {},
         [&] {
             // Opened while the folder is read-only, so that moving the file fails.
             ReadOnlyFolder readOnly(folder.path());
             // The store is opened before readOnly is destroyed, so only the opening sees the
             // locked folder. By the time of the later flush the folder is writable again, which
             // means that the failure there comes from the store's own refusal.
             return open("s");
         }},
    };
    const std::string damaged = R"({"numTokens": 750, "soundOn": tr)";
    for (const auto& c : cases) {
        // Both cases use the fixture's folder, so the copies planted by the first must be gone
        // before the second.
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        c.arrange();
        writeFile(folder / "s.json", damaged);
        LogCapture log;
        auto store = c.openStore();
        EXPECT_TRUE(log.contains("cannot be kept aside")) << c.what;
        EXPECT_FALSE(store->writable()) << c.what;
        store->set("numTokens", 0);
        EXPECT_EQ(store->flush(), FlushStatus::Failed) << c.what;
        // Each way of touching the file is tried in turn: flush, clear, which would normally
        // delete it, and the write on letting go. The damaged bytes must outlive them all.
        store->clear();
        store->set("soundOn", false);
        store.reset();
        EXPECT_EQ(readFile(folder / "s.json"), damaged) << c.what;
    }
}

TEST_F(LocalStoreFixture, ACopyKeptBeforeRepairHoldsTheFileAsItWas) {
    writeFile(folder / "s.json", R"({"numTokens":"abc"})");
    auto store = open("s");
    LogCapture log;
    // The file is valid JSON, so opening raises no alarm; it is the caller who finds a value
    // unusable. The copy is taken before the first change is flushed, and unlike the case above
    // the store stays writable.
    EXPECT_TRUE(store->keepCopyAside("holds a value of the wrong type"));
    EXPECT_TRUE(log.contains("a copy is kept as s.corrupt-1.json"));
    store->set("numTokens", 0);
    EXPECT_EQ(store->flush(), FlushStatus::Flushed);
    EXPECT_EQ(readFile(folder / "s.corrupt-1.json"), R"({"numTokens":"abc"})");
    EXPECT_EQ(readFile(folder / "s.json"), R"({"numTokens":0})");
}

TEST_F(LocalStoreFixture, AnEarlierKeptAsideCopyIsNotOverwritten) {
    writeFile(folder / "s.corrupt-1.json", "first");
    writeFile(folder / "s.json", "second");
    LogCapture log;
    // The copy goes to the first free number: 1 is taken, so the second damaged file becomes 2.
    open("s");
    EXPECT_EQ(readFile(folder / "s.corrupt-1.json"), "first");
    EXPECT_EQ(readFile(folder / "s.corrupt-2.json"), "second");
}

TEST_F(LocalStoreFixture, AFailedFlushIsReportedAndLeavesNoTemporaryFile) {
    // Opened before the obstacle is made, because opening with a folder in place would move that
    // folder aside.
    auto store = open("s");
    // A folder where the file should be makes the final rename fail.
    std::filesystem::create_directories(store->file() / "in-the-way");
    store->set("k", 2);
    LogCapture log;
    EXPECT_EQ(store->flush(), FlushStatus::Failed);
    EXPECT_TRUE(log.contains("flush failed"));
    // The one entry left is the obstructing folder itself, so the temporary file has been removed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}
