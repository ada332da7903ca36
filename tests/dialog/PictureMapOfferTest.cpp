// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog/PictureMapOffer.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "mapmaker/ImageMap.h"
#include "tests/dialog/ScriptedWindow.h"
#include "tests/support/ImportedMap.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/TempDir.h"

namespace glint::test {
namespace {

constexpr int SecondRange = 1;
constexpr char RangeLabel[] = "320 km";

// Answers each pick in turn; cancels when the answers run out.
class QueuedPicker : public PathPicker {
public:
    std::optional<std::string> PickPath(const PathPickRequest& request) override {
        // Recorded before the queue is looked at, so a pick that is cancelled for want of an
        // answer still counts as a request.
        requests.push_back(request);
        if (answers.empty()) {
            return std::nullopt;
        }
        std::optional<std::string> answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<std::optional<std::string>> answers;
    std::vector<PathPickRequest> requests;
};

class PictureMapOfferTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so no test needs its own check.
        if (!ImageMapsBuilt()) {
            GTEST_SKIP() << "this build makes no maps from pictures";
        }
        // Rows of 64 * 3 = 192 bytes are already a multiple of four, so the BMP format adds no row
        // padding and the pixels take exactly 64 * 48 * 3 = 9216 bytes.
        WriteFileBytes(picture, BmpFile(64, 48, 64 * 48 * 3));  // Paint's 24-bit kind
    }

    std::optional<std::string> Pick(const std::string& path) {
        return TakePickedMap(window, picker, path, SecondRange, RangeLabel);
    }

    // The bytes glintreel-mapgen --from-image writes for the picture.
    std::string MapOfPicture() {
        const auto map = std::make_unique<MapPicture>();
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns a string.
        EXPECT_TRUE(MakeImageMap(picture, ImageFit::Stretch, *map).Ok());
        const std::vector<uint8_t> bytes = EncodeMapBitmap(*map);
        return std::string(bytes.begin(), bytes.end());
    }

    TempDir folder;
    // Must stay below `folder`: members are initialised in the order of declaration, and this one
    // calls folder.File.
    std::string picture = folder.File("photo.bmp");
    ScriptedWindow window;
    QueuedPicker picker;
};

TEST_F(PictureMapOfferTest, AUsableMapIsTakenWithoutAQuestion) {
    const std::string map = folder.File("map.bmp");
    WriteFileBytes(map, MapOfPicture());
    EXPECT_EQ(Pick(map), map);
    // A needless question would be answered Yes by default and go unnoticed in the result, so the
    // recorded boxes and requests are checked too.
    EXPECT_TRUE(window.boxes.empty());
    EXPECT_TRUE(picker.requests.empty());
}

TEST_F(PictureMapOfferTest, APictureBecomesTheMapSavedWhereTheUserChose) {
    const std::string saved = folder.File("for the 320 km range.bmp");
    // No window answer is queued, so the question whether to make a map gets the default Yes.
    picker.answers = {saved};
    EXPECT_EQ(Pick(picture), saved);
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].buttons, MessageButtons::YesNo);
    EXPECT_NE(window.boxes[0].text.find("\"photo.bmp\" is a picture, not a map"),
              std::string::npos);
    EXPECT_NE(window.boxes[0].text.find("Make a map of it for 320 km?"), std::string::npos);
    ASSERT_EQ(picker.requests.size(), 1u);
    EXPECT_EQ(picker.requests[0].kind, PathPickKind::SaveFile);
    EXPECT_EQ(picker.requests[0].title, "Save the map for 320 km as");
    // The suggested name is the picture's own name with "-200mi" added, in the picture's folder,
    // although the label shown is in kilometres.
    EXPECT_EQ(Utf8Path(picker.requests[0].current), Utf8Path(folder.File("photo-200mi.bmp")));
    EXPECT_EQ(ReadFileText(saved), MapOfPicture());
    // The saved file must also pass as a map for the same range, not just match the expected
    // bytes.
    EXPECT_TRUE(ImportMapFile(saved, SecondRange).palette.has_value());
    EXPECT_EQ(ReadFileText(picture), BmpFile(64, 48, 64 * 48 * 3));
}

TEST_F(PictureMapOfferTest, ANameWithoutExtensionGetsTheBitmaps) {
    picker.answers = {folder.File("typed")};
    // The returned path carries the added extension, so it names the file that was really written.
    EXPECT_EQ(Pick(picture), folder.File("typed.bmp"));
    EXPECT_EQ(ReadFileText(folder.File("typed.bmp")), MapOfPicture());
}

TEST_F(PictureMapOfferTest, DecliningOrCancellingKeepsTheFieldAndWritesNothing) {
    window.answers = {MessageAnswer::No};
    EXPECT_EQ(Pick(picture), std::nullopt);
    // After No the save picker must not open at all.
    EXPECT_TRUE(picker.requests.empty());

    picker.answers = {std::nullopt};  // Yes, then the save picker is cancelled
    // The one queued No was used up by the first Pick, so the question now gets the default Yes
    // and only the picker cancels.
    EXPECT_EQ(Pick(picture), std::nullopt);
    // The single entry is photo.bmp from SetUp; counting entries also catches a temporary file
    // left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Utf8Path(folder.Path())),
                            std::filesystem::directory_iterator()),
              1);
}

// Nothing the user has is lost: the picture is never replaced, another file only on Yes (No is
// the default), and every refusal asks for the name again.
TEST_F(PictureMapOfferTest, ThePictureAndOtherFilesAreKeptUnlessTheUserSaysSo) {
    const std::string earlier = folder.File("earlier.bmp");
    WriteFileBytes(earlier, "an earlier map");
    // Three rounds follow: the picture itself is refused, the earlier map is declined at the
    // overwrite question, and the third request finds the queue empty and cancels. The refusal
    // takes no answer from the window, so the queued No is still there for the overwrite question.
    picker.answers = {picture, earlier};
    window.answers = {MessageAnswer::Yes, MessageAnswer::No};
    EXPECT_EQ(Pick(picture), std::nullopt);
    ASSERT_EQ(window.boxes.size(), 3u);
    EXPECT_EQ(window.boxes[1].text,
              "The map cannot be saved over the picture it is made from. Choose another name.");
    EXPECT_EQ(window.boxes[2].text, "Map file already exists, overwrite?");
    EXPECT_EQ(window.boxes[2].buttons, MessageButtons::YesNoDefaultNo);
    EXPECT_EQ(picker.requests.size(), 3u);
    // After a declined overwrite the picker opens again at the name just refused.
    EXPECT_EQ(picker.requests[2].current, earlier);
    EXPECT_EQ(ReadFileText(earlier), "an earlier map");
    EXPECT_EQ(ReadFileText(picture), BmpFile(64, 48, 64 * 48 * 3));

    window.boxes.clear();
    picker.answers = {earlier};
    // The first Yes is for making the map, the second for overwriting.
    window.answers = {MessageAnswer::Yes, MessageAnswer::Yes};
    EXPECT_EQ(Pick(picture), earlier);
    EXPECT_EQ(ReadFileText(earlier), MapOfPicture());
}

TEST_F(PictureMapOfferTest, AFileThatIsNeitherIsRefusedWithBothReasons) {
    const std::string notes = folder.File("notes.txt");
    WriteFileBytes(notes, "not a picture");
    EXPECT_EQ(Pick(notes), std::nullopt);
    ASSERT_EQ(window.boxes.size(), 1u);
    const std::string& text = window.boxes[0].text;
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind("The file specified for 200 mi/320 km is not a bitmap file.\n\n", 0), 0u)
        << text;
    EXPECT_NE(text.find("notes.txt"), std::string::npos) << text;
    EXPECT_TRUE(picker.requests.empty());
}

TEST_F(PictureMapOfferTest, AMapThatCannotBeWrittenIsSaidAndTheFieldKept) {
    WriteFileBytes(folder.File("notes"), "a file where the map's folder would be");
    // The parent of this path is a regular file, so writing fails whatever permissions the user
    // running the tests has.
    picker.answers = {folder.File("notes/map.bmp")};
    EXPECT_EQ(Pick(picture), std::nullopt);
    ASSERT_EQ(window.boxes.size(), 2u);
    EXPECT_EQ(window.boxes[1].icon, MessageIcon::Stop);
    EXPECT_EQ(window.boxes[1].text.rfind("The map could not be made.\n", 0), 0u);
}

}  // namespace
}  // namespace glint::test
