/*
 * Checks fw::SaveUtil from record to JSON to encoded file and back, both directly and through the
 * worker, and what it reports when a step fails. Asynchronous calls finish in two stages: the
 * worker does the file work, then the completion runs on the main thread at the next engine step.
 * The encoder tests at the end use no folder and call the encoders directly.
 */
#include "framework/data/SaveUtil.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/data/AESEncryptor.h"
#include "framework/data/Base64Encryptor.h"
#include "lang/Base64.h"
#include "platform/engine/Debug.h"
#include "tests/framework/data/SaveFolder.h"

namespace {

struct Progress {
    int level = 0;
    std::string name;
    std::vector<int> stars;
};
JSON_RECORD(Progress, level, name, stars);

class SaveUtilTest : public testing_save::SaveFolderTest {
protected:
    // The name brings its own leading slash, as the save folder has none at its end: "/p.bytes"
    // becomes root + "/Save/p.bytes".
    std::string File(const std::string& name) { return fw::SaveUtil::CurrentSaveData() + name; }
};

TEST_F(SaveUtilTest, FileIsBase64OfCompactJsonAndRoundTrips) {
    const std::string path = File("/LocalData/GameData.bytes");
    Progress saved{7, "第七关 ✓", {3, 2}};
    ASSERT_TRUE(fw::SaveUtil::Save(path, saved));  // creates both folders
    EXPECT_EQ(fw::SaveUtil::CurrentSaveData(), root + "/Save");
    // Compares the whole file, so added spaces, another field order or escaped Chinese characters
    // would all fail here.
    EXPECT_EQ(ReadFile(path), lang::Base64Encode(R"({"level":7,"name":"第七关 ✓","stars":[3,2]})"));

    auto loaded = fw::SaveUtil::Load<Progress>(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->level, 7);
    EXPECT_EQ(loaded->name, "第七关 ✓");
    EXPECT_EQ(loaded->stars, (std::vector<int>{3, 2}));

    // A plain map is saved like a record, without a JSON_RECORD of its own.
    std::map<std::string, int> table{{"a", 1}, {"b", 2}};
    ASSERT_TRUE(fw::SaveUtil::Save(File("/t.bytes"), table));
    EXPECT_EQ(fw::SaveUtil::Load<decltype(table)>(File("/t.bytes")), table);
}

TEST_F(SaveUtilTest, UnreadableFilesLoadAsNothingWithTheirReason) {
    const std::string path = File("/broken.bytes");
    struct Case {
        const char* name;
        std::optional<std::string> content;  // nullopt: no file at all
        std::string logged;
    };
    // The first two cases have a fixed message that names the path. For the other three only the
    // opening words are checked, since the reason after them comes from the step that failed. A
    // JSON null parses, yet still counts as a failed load.
    const std::vector<Case> cases = {
        {"missing", std::nullopt, "加载错误 , 消息 : 路径不存在 , 路径 = " + path},
        {"json null", lang::Base64Encode("null"), "加载错误 , 消息 : 文件解析失败 , 路径 = " + path},
        {"not base64", "{not base64!}", "加载错误 , 消息 : "},
        {"not json", lang::Base64Encode("{\"level\":"), "加载错误 , 消息 : "},
        {"wrong shape", lang::Base64Encode("[1,2]"), "加载错误 , 消息 : "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without the file of the one before; removing a file that is not there
        // is no error.
        std::filesystem::remove(path);
        if (c.content) WriteFile(path, *c.content);
        engine::LogCapture log;
        EXPECT_FALSE(fw::SaveUtil::Load<Progress>(path));
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, c.logged))
            << (log.Lines().empty() ? "" : log.Lines()[0].text);
    }
    // The next save simply replaces a broken file.
    ASSERT_TRUE(fw::SaveUtil::Save(path, Progress{1, "x", {}}));
    EXPECT_EQ(fw::SaveUtil::Load<Progress>(path)->level, 1);
}

TEST_F(SaveUtilTest, FailingRenameLeavesTheOldFileIntact) {
    const std::string path = File("/GameSetting.bytes");
    ASSERT_TRUE(fw::SaveUtil::Save(path, Progress{1, "old", {}}));
    // The old content as it is on disk, to be compared byte for byte after both failing saves.
    const std::string before = ReadFile(path);

    // A kill between writing the new content and replacing the old file looks like this.
    fw::SaveUtil::SetRenameFunction(
        [](const std::string&, const std::string&) { throw std::runtime_error("killed before rename"); });
    engine::LogCapture log;
    // The exception from the rename stays inside Save: the caller gets false and the log gets the
    // reason.
    EXPECT_FALSE(fw::SaveUtil::Save(path, Progress{2, "new", {}}));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "存储错误 , 消息 : killed before rename , 路径 = " + path));

    // Starts as true, so finding false later proves that the completion ran and reported the
    // failure.
    bool completed = true;
    fw::SaveUtil::AsyncSave(path, Progress{3, "newer", {}}, [&](bool ok) { completed = ok; });
    FinishAsyncWork();
    EXPECT_FALSE(completed);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "存储错误 , 消息 : killed before rename"));

    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(fw::SaveUtil::GetAllSavePath(), std::vector<std::string>{path});  // no temporary left behind
}

TEST_F(SaveUtilTest, AsyncSavesWriteTheTextOfTheirCallInOrder) {
    const std::string path = File("/LocalData/GameData.bytes");
    Progress progress{1, "first", {}};
    std::vector<bool> completions;
    fw::SaveUtil::AsyncSave(path, progress, [&](bool ok) { completions.push_back(ok); });
    progress.level = 2;  // after the call: not in the first write
    fw::SaveUtil::AsyncSave(path, progress, [&](bool ok) { completions.push_back(ok); });
    progress.level = 3;
    // No completion is passed here, which is why three saves lead to only two entries below.
    fw::SaveUtil::AsyncSave(path, progress);
    progress.level = 4;
    // The completions write to a local vector, so they must have run before the test returns.
    FinishAsyncWork();
    EXPECT_EQ(completions, (std::vector<bool>{true, true}));
    // The calls took levels 1, 2 and 3. Finding 3 shows that the last call was written last and
    // that the later change to 4 was left out.
    EXPECT_EQ(fw::SaveUtil::Load<Progress>(path)->level, 3);
}

TEST_F(SaveUtilTest, AsyncLoadHandsTheObjectOrNothingToTheMainThread) {
    const std::string path = File("/p.bytes");
    ASSERT_TRUE(fw::SaveUtil::Save(path, Progress{5, "five", {}}));
    std::vector<std::optional<Progress>> results;
    auto collect = [&](std::optional<Progress> p) { results.push_back(std::move(p)); };
    fw::SaveUtil::AsyncLoad<Progress>(path, collect);
    engine::Worker::WaitIdle();
    EXPECT_TRUE(results.empty());  // the completion waits for the main thread
    engine::Engine::Step(1);
    engine::LogCapture log;
    // A missing file still calls the completion, with nothing in it, so a caller is not left
    // waiting.
    fw::SaveUtil::AsyncLoad<Progress>(File("/none.bytes"), collect);
    FinishAsyncWork();
    ASSERT_EQ(results.size(), 2u);
    ASSERT_TRUE(results[0]);
    EXPECT_EQ(results[0]->level, 5);
    EXPECT_FALSE(results[1]);
    EXPECT_TRUE(
        log.Has(engine::LogLevel::Error, "加载错误 , 消息 : 路径不存在 , 路径 = " + File("/none.bytes")));
}

TEST_F(SaveUtilTest, SetAsideKeepsOneBadCopyAndPatternsSelectSaveFiles) {
    const std::string path = File("/GameSetting.bytes");
    WriteFile(path, "older broken");
    ASSERT_TRUE(fw::SaveUtil::SetAside(path));
    WriteFile(path, "newer broken");
    // The second copy replaces the first, so just the newest broken content is kept.
    ASSERT_TRUE(fw::SaveUtil::SetAside(path));
    EXPECT_FALSE(Exists(path));
    EXPECT_EQ(ReadFile(path + ".bad"), "newer broken");
    std::string error;
    // By now the file has been moved away, so there is nothing to set aside: the call returns
    // false and gives the reason through the pointer.
    EXPECT_FALSE(fw::SaveUtil::SetAside(path, &error));
    EXPECT_FALSE(error.empty());

    WriteFile(File("/a1.bytes"), "");
    WriteFile(File("/b12.bytes"), "");
    WriteFile(File("/LocalData/GameData.bytes"), "");  // not directly in the folder
    // The question mark stands for exactly one character: "a1.bytes" fits, "b12.bytes" has one too
    // many.
    EXPECT_EQ(fw::SaveUtil::GetAllSavePath("?1.bytes"), std::vector<std::string>{File("/a1.bytes")});
    EXPECT_EQ(fw::SaveUtil::GetAllSavePath("*.bytes"),
              (std::vector<std::string>{File("/a1.bytes"), File("/b12.bytes")}));
    // Without a pattern the ".bad" copy counts too, next to a1.bytes and b12.bytes; the file in
    // LocalData does not.
    EXPECT_EQ(fw::SaveUtil::GetAllSavePath().size(), 3u);
}

TEST_F(SaveUtilTest, ExchangedEncoderIsUsedForSaveAndLoad) {
    auto aes = std::make_shared<fw::AESEncryptor>();
    fw::SaveUtil::SetEncryptor(aes);
    const std::string path = File("/secret.bytes");
    ASSERT_TRUE(fw::SaveUtil::Save(path, Progress{9, "nine", {}}));
    EXPECT_EQ(fw::SaveUtil::Load<Progress>(path)->level, 9);
    // The encoder is shared by all saves of the process, so it is taken out again here. The file
    // written with AES then no longer loads.
    fw::SaveUtil::SetEncryptor(nullptr);
    engine::LogCapture log;
    EXPECT_FALSE(fw::SaveUtil::Load<Progress>(path));
}

// Each pair of operations inverts, for both encoders; the texts include Chinese.
TEST(Encryptors, PairsInvertEachOther) {
    fw::AESEncryptor aes;
    // The list borrows its encoders by raw pointer, so the local one has to outlive it.
    std::vector<std::pair<const char*, fw::IEncryptor*>> encoders = {
        {"base64", &fw::Base64Encryptor::Default()}, {"aes", &aes}};
    const std::string text = "红包 0.30元 {\"k\":1}";
    // Holds a zero and bytes that are not valid UTF-8, so an encoder that stopped at a terminator
    // or treated its input as text would fail.
    const fw::Bytes bytes = {0, 1, 2, 250, 255, 'a'};
    for (auto [name, e] : encoders) {
        SCOPED_TRACE(name);
        // Text and bytes each go through both output forms, which gives four pairs for each
        // encoder.
        EXPECT_EQ(e->DecryptToString(e->EncryptToString(text)), text);
        EXPECT_EQ(e->DecryptToByte(e->EncryptToString(bytes)), bytes);
        EXPECT_EQ(e->DecryptToString(e->EncryptToByte(text)), text);
        EXPECT_EQ(e->DecryptToByte(e->EncryptToByte(bytes)), bytes);
        EXPECT_THROW(e->DecryptToString(std::string_view("*not base64*")), std::runtime_error);
    }
    // The character is the three UTF-8 bytes E7 BA A2, which make exactly four Base64 characters
    // and need no padding.
    EXPECT_EQ(fw::Base64Encryptor::Default().EncryptToString("红"), "57qi");
    EXPECT_EQ(&fw::AESEncryptor::Default(), &fw::AESEncryptor::Default());
}

TEST(Encryptors, AesOutputIsReadableOnlyByItsOwnEncoder) {
    fw::AESEncryptor first;
    fw::Bytes cipher = first.EncryptToByte("secret key");
    // AES works in blocks of 16 bytes, so the 10 bytes of this text are padded to whole blocks.
    EXPECT_EQ(cipher.size() % 16, 0u);
    EXPECT_EQ(first.DecryptToString(cipher), "secret key");
    // Another encoder has another key. Decrypting then usually throws, but the padding can look
    // valid by chance and give a wrong text, so the test accepts both.
    fw::AESEncryptor second;
    try {
        EXPECT_NE(second.DecryptToString(cipher), "secret key");
    } catch (const std::runtime_error&) {
        // bad padding under the other key: the usual outcome
    }
    EXPECT_THROW(first.DecryptToByte(fw::Bytes{1, 2, 3}), std::runtime_error);  // not whole blocks
}

}  // namespace
