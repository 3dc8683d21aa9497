// Pictures from resources and files: LoadBitmap, LoadIcon and LoadImage, the system icons, a dialog
// showing an icon and a bitmap button, and image lists with masks.

#include "ControlsTestResource.h"
#include "NotificationLog.h"

#include "platform/gdi/QtImages.h"
#include "platform/testing/TestPaths.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The top byte is alpha, so comparing a pixel with these constants checks that it is fully opaque
// as well as its colour.
constexpr QRgb kOpaqueRed = 0xFFFF0000;
constexpr QRgb kOpaqueBlue = 0xFF0000FF;

HINSTANCE program()
{
    // A null name means the running program itself, which is where the test's own resources are
    // looked up.
    return GetModuleHandleW(nullptr);
}

std::u16string sourceFile(const char* name)
{
    // Returns a string by value. Callers use c_str() on the temporary inside the call that needs
    // it, which is as long as it lives.
    return duve::testing::inSource(std::filesystem::path("platform/controls/tests") / name).u16string();
}

TEST(Pictures, IconsPickTheEntryNearestTheSizeAskedFor)
{
    // One resource id is loaded at two sizes. The small picture is blue and the large one red, so
    // the colour shows which entry was picked, and that neither is a scaled copy of the other.
    auto small = static_cast<HICON>(LoadImageW(program(), MAKEINTRESOURCEW(IDI_MARK), IMAGE_ICON, 16, 16, 0));
    auto large = LoadIconW(program(), MAKEINTRESOURCEW(IDI_MARK));
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    auto smallImage = imageOfIcon(small);
    auto largeImage = imageOfIcon(large);
    EXPECT_EQ(smallImage.size(), QSize(16, 16));
    EXPECT_EQ(smallImage.pixel(8, 8), kOpaqueBlue) << "the 32-bit entry with its alpha";
    EXPECT_EQ(largeImage.size(), QSize(32, 32)) << "LoadIcon takes the system's icon size";
    EXPECT_EQ(largeImage.pixel(20, 10), kOpaqueRed);
    EXPECT_EQ(qAlpha(largeImage.pixel(3, 10)), 0) << "the AND mask's set bits are transparent";
    EXPECT_EQ(LoadIconW(program(), MAKEINTRESOURCEW(IDI_MARK)), large) << "LoadIcon's icons are shared";
    // Only the small icon is destroyed: it came from LoadImageW without LR_SHARED and belongs to
    // the test, while the large one is shared.
    EXPECT_TRUE(DestroyIcon(small));
}

TEST(Pictures, BitmapsOfEightBitsKeepTheirColoursAndRows)
{
    auto bitmap = LoadBitmapW(program(), MAKEINTRESOURCEW(IDB_STRIPES));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 4);
    EXPECT_EQ(info.bmHeight, 2);
    auto image = imageOfBitmap(bitmap);
    // The bitmap is 4 by 2. Two colours are checked in the top row and white in the row below, so
    // swapped rows or a wrong palette would both show.
    EXPECT_EQ(image.pixel(0, 0), kOpaqueRed) << "the DIB's last row is the picture's top";
    EXPECT_EQ(image.pixel(2, 0), kOpaqueBlue);
    EXPECT_EQ(image.pixel(0, 1), 0xFFFFFFFFu);
    // Asks for 8 by 4, twice the stored size each way. The bits pointer checked below is set only
    // for a DIB section.
    auto section = static_cast<HBITMAP>(
        LoadImageW(program(), MAKEINTRESOURCEW(IDB_STRIPES), IMAGE_BITMAP, 8, 4, LR_CREATEDIBSECTION));
    ASSERT_NE(section, nullptr);
    GetObjectW(section, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 8) << "stretched to the size asked for";
    EXPECT_NE(info.bmBits, nullptr) << "a DIB section";
    DeleteObject(section);
    DeleteObject(bitmap);
}

TEST(Pictures, FilesLoadByPathAndBadOnesAreRefusedClearly)
{
    auto icon = static_cast<HICON>(LoadImageW(nullptr, sourceFile("mark.ico").c_str(), IMAGE_ICON, 32, 32, LR_LOADFROMFILE));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(imageOfIcon(icon).pixel(20, 10), kOpaqueRed);
    DestroyIcon(icon);
    // A width and height of 0 without LR_DEFAULTSIZE ask for the picture's own size.
    auto bitmap = static_cast<HBITMAP>(LoadImageW(nullptr, sourceFile("stripes.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    ASSERT_NE(bitmap, nullptr);
    DeleteObject(bitmap);

    // The process id in the name keeps test programs that run at the same time out of each other's
    // folder.
    auto folder = std::filesystem::temp_directory_path() / ("pictures-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(folder);
    std::string bytes = duve::testing::readWholeText(std::filesystem::path(sourceFile("mark.ico")));
    struct BadFile {
        const char* reason;
        std::string bytes;
        UINT type;
    };
    // An icon file starts with 6 bytes and then has 16 for each entry, so cutting at 20 ends
    // inside the first entry, which would need 22. "BM" and 12 zero bytes make the 14 bytes of a
    // bitmap file header, complete but with nothing behind it.
    const BadFile cases[] = {
        {"an icon file cut inside its directory", bytes.substr(0, 20), IMAGE_ICON},
        {"an icon whose images lie past the end", bytes.substr(0, 40), IMAGE_ICON},
        {"text that is no picture", "not a picture at all", IMAGE_BITMAP},
        {"a bitmap file header with nothing after it", "BM" + std::string(12, '\0'), IMAGE_BITMAP},
    };
    for (const auto& c : cases) {
        auto path = folder / "bad";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before it is loaded. Opening it again for the next case empties it.
        std::ofstream(path, std::ios::binary) << c.bytes;
        // Cleared so that an error left by the case before cannot satisfy the check on
        // GetLastError.
        SetLastError(0);
        EXPECT_EQ(LoadImageW(nullptr, path.u16string().c_str(), c.type, 0, 0, LR_LOADFROMFILE), nullptr) << c.reason;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA)) << c.reason;
    }
    std::filesystem::remove_all(folder);
    EXPECT_EQ(LoadImageW(nullptr, u"/no/such/file.ico", IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(LoadBitmapW(program(), MAKEINTRESOURCEW(999)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
}

// A 2 x 2 icon file of 32 bits whose alpha bytes are all 0, red, with the top-left pixel masked.
std::string iconWithoutAlpha()
{
    std::string file;
    // Appends a value's bytes as they lie in memory. The braced types at the calls fix each
    // field's width, and the file comes out right on a little-endian machine, the byte order of
    // icon files.
    auto put = [&file](auto value) { file.append(reinterpret_cast<const char*>(&value), sizeof value); };
    put(std::uint16_t{0});
    put(std::uint16_t{1});
    put(std::uint16_t{1});
    // 40 bytes of header, 16 for four pixels and 8 for the mask make 64. A mask row needs only 2
    // bits but is padded to 4 bytes.
    const std::uint32_t imageSize = 40 + 2 * 2 * 4 + 2 * 4;
    put(std::uint8_t{2});
    put(std::uint8_t{2});
    put(std::uint16_t{0});
    put(std::uint16_t{1});
    put(std::uint16_t{32});
    put(imageSize);
    // The offset of the image data: 6 bytes of file header and one entry of 16.
    put(std::uint32_t{22});
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = 2;
    // Twice the icon's height, because an icon's header counts the colour rows and the mask rows
    // together.
    header.biHeight = 4;
    header.biPlanes = 1;
    header.biBitCount = 32;
    put(header);
    for (int pixel = 0; pixel < 4; ++pixel)
        put(std::uint32_t{0x00FF0000});
    put(std::uint32_t{0}); // the bottom row of the mask: both shown
    // Rows run from bottom to top, so this second one is the top. The low byte is written first,
    // and its highest bit stands for the leftmost pixel.
    put(std::uint32_t{0x80}); // the top row: the left pixel masked out
    return file;
}

TEST(Pictures, AThirtyTwoBitIconWithoutAlphaTakesItsMask)
{
    auto path = std::filesystem::temp_directory_path() / ("no-alpha-" + std::to_string(GetCurrentProcessId()) + ".ico");
    std::ofstream(path, std::ios::binary) << iconWithoutAlpha();
    auto icon = static_cast<HICON>(LoadImageW(nullptr, path.u16string().c_str(), IMAGE_ICON, 2, 2, LR_LOADFROMFILE));
    // The file is removed before the ASSERT, so a failed load leaves nothing behind.
    std::filesystem::remove(path);
    ASSERT_NE(icon, nullptr);
    auto image = imageOfIcon(icon);
    // These pixels have alpha 0 in the file and must still come out opaque. If the alpha bytes
    // were taken at their word, the whole icon would be invisible.
    EXPECT_EQ(image.pixel(1, 0), kOpaqueRed);
    EXPECT_EQ(image.pixel(0, 1), kOpaqueRed);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "masked";
    DestroyIcon(icon);
}

TEST(Pictures, TheSystemIconsAreDistinctSharedAndSurviveDestroyIcon)
{
    LPCWSTR names[] = {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK};
    std::vector<QImage> seen;
    for (auto name : names) {
        auto icon = LoadIconW(nullptr, name);
        ASSERT_NE(icon, nullptr) << reinterpret_cast<ULONG_PTR>(name);
        EXPECT_EQ(LoadIconW(nullptr, name), icon);
        // Destroyed on purpose before its picture is read: system icons are shared, so the handle
        // must go on working.
        DestroyIcon(icon);
        auto image = imageOfIcon(icon);
        EXPECT_EQ(image.size(), QSize(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)))
            << "still there after DestroyIcon";
        // Each picture is compared with all those before it, so two names that gave the same
        // picture would be found.
        for (const auto& other : seen)
            EXPECT_NE(image, other);
        seen.push_back(image);
    }
    // IDI_ERROR is another name for IDI_HAND, so both must give the same handle.
    EXPECT_EQ(LoadIconW(nullptr, IDI_ERROR), LoadIconW(nullptr, IDI_HAND));
    EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCEW(32511)), nullptr) << "no such system icon";
    auto small = static_cast<HICON>(LoadImageW(nullptr, MAKEINTRESOURCEW(OIC_BANG), IMAGE_ICON, 16, 16, 0));
    EXPECT_EQ(imageOfIcon(small).size(), QSize(16, 16));
    DestroyIcon(small);
}

// Gives the button its bitmap while the dialog is being set up and leaves other messages to the
// default handling. The bitmap stays the test's to delete; it gets the handle back through
// BM_GETIMAGE.
INT_PTR picturesProc(HWND dialog, UINT message, WPARAM, LPARAM)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    auto stripes = LoadBitmapW(program(), MAKEINTRESOURCEW(IDB_STRIPES));
    SendDlgItemMessageW(dialog, IDC_PICTURE_BUTTON, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(stripes));
    return TRUE;
}

TEST(Pictures, ADialogShowsItsIconAndABitmapButtonFromResources)
{
    NotificationLog owner;
    auto dialog = CreateDialogParamW(program(), MAKEINTRESOURCEW(IDD_PICTURES), owner.parent(), &picturesProc, 0);
    ASSERT_NE(dialog, nullptr);
    auto mark = GetDlgItem(dialog, IDC_MARK);
    auto button = GetDlgItem(dialog, IDC_PICTURE_BUTTON);
    RECT markRect;
    GetClientRect(mark, &markRect);
    EXPECT_EQ(markRect.right, GetSystemMetrics(SM_CXICON)) << "the static takes its icon's size";
    EXPECT_EQ(windowText(mark), u"") << "the ordinal is not the window's text";
    auto icon = pictureOf(mark);
    EXPECT_EQ(icon.pixel(20, 10), kOpaqueRed);
    auto face3d = GetSysColor(COLOR_3DFACE);
    // The same point (3, 10) is transparent in the icon itself, so the dialog's face colour must
    // show there; black or white would mean the mask was ignored.
    EXPECT_EQ(icon.pixel(3, 10), qRgb(GetRValue(face3d), GetGValue(face3d), GetBValue(face3d)))
        << "the masked quarter shows the dialog";
    // The handle is fetched while the button still exists, since nothing else here keeps it. It is
    // deleted only after the dialog is gone.
    auto stripes = reinterpret_cast<HBITMAP>(SendMessageW(button, BM_GETIMAGE, IMAGE_BITMAP, 0));
    ASSERT_NE(stripes, nullptr);
    auto face = pictureOf(button);
    int reds = 0;
    int blues = 0;
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x) {
            reds += face.pixel(x, y) == kOpaqueRed;
            blues += face.pixel(x, y) == kOpaqueBlue;
        }
    }
    // Exact counts catch a bitmap that is stretched or drawn twice, since either would give more
    // than two pixels of a colour.
    EXPECT_EQ(reds, 2) << "the bitmap's two red pixels, once each";
    EXPECT_EQ(blues, 2);
    DestroyWindow(dialog);
    DeleteObject(stripes);
}

// Statics made empty and given their picture later (the programs' system icons) take its size,
// as the ones named in a template do; a centring one keeps its own.
TEST(Pictures, AStaticGivenAPictureLaterTakesItsSize)
{
    NotificationLog owner;
    auto stripes = LoadBitmapW(program(), MAKEINTRESOURCEW(IDB_STRIPES));
    struct Case {
        const char* what;
        DWORD style;
        UINT type;
        HANDLE image;
        SIZE expected;
    };
    // The bitmap case expects the 4 by 2 of the stripes. The centred icon expects 0 by 0, the size
    // its window is created with.
    const Case cases[] = {
        {"an icon", SS_ICON, IMAGE_ICON, LoadIconW(nullptr, IDI_QUESTION), {GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)}},
        {"a bitmap", SS_BITMAP, IMAGE_BITMAP, stripes, {4, 2}},
        {"a centred icon", SS_ICON | SS_CENTERIMAGE, IMAGE_ICON, LoadIconW(nullptr, IDI_QUESTION), {0, 0}},
    };
    for (const Case& c : cases) {
        // Created with no width or height, so any size found later must come from STM_SETIMAGE.
        auto picture = CreateWindowExW(0, u"Static", u"", WS_CHILD | WS_VISIBLE | c.style, 5, 5, 0, 0, owner.parent(),
            nullptr, nullptr, nullptr);
        ASSERT_NE(picture, nullptr) << c.what;
        SendMessageW(picture, STM_SETIMAGE, c.type, reinterpret_cast<LPARAM>(c.image));
        RECT client;
        GetClientRect(picture, &client);
        EXPECT_EQ(client.right, c.expected.cx) << c.what;
        EXPECT_EQ(client.bottom, c.expected.cy) << c.what;
        DestroyWindow(picture);
    }
    // Deleted only after the loop has destroyed the static that showed it. The system icons are
    // shared and are not destroyed here.
    DeleteObject(stripes);
}

TEST(Pictures, ImageListMasksLetTheBackgroundThrough)
{
    auto list = ImageList_Create(2, 2, ILC_COLOR32 | ILC_MASK, 2, 0);
    auto stripes = LoadBitmapW(program(), MAKEINTRESOURCEW(IDB_STRIPES));
    // White (set) mask bits are transparent: the first column of each image.
    const BYTE maskRows[] = {0xA0, 0, 0xA0, 0};
    // 0xA0 begins with the bits 1010, so columns 0 and 2 of the four are masked. The zero after
    // each is padding, as CreateBitmap takes rows of an even number of bytes.
    auto mask = CreateBitmap(4, 2, 1, 1, maskRows);
    // The bitmap is 4 wide and the list's images are 2 wide, so one call adds two images. It
    // answers the index of the first, 0, and the count becomes 2.
    EXPECT_EQ(ImageList_Add(list, stripes, mask), 0);
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    auto dc = CreateCompatibleDC(nullptr);
    auto canvas = CreateCompatibleBitmap(dc, 4, 2);
    auto old = SelectObject(dc, canvas);
    RECT all{0, 0, 4, 2};
    // Black is neither the blue that the mask hides nor the white that should be drawn, so both
    // checks below can tell the background from the image.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Image 1 is columns 2 and 3 of the stripes. Column 2 is blue in the top row but masked, so
    // the canvas stays black at x = 0; column 3 is drawn at x = 1.
    EXPECT_TRUE(ImageList_Draw(list, 1, dc, 0, 0, ILD_TRANSPARENT));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0)) << "masked out";
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(255, 255, 255)) << "the second image's second column";
    // The canvas is taken out of the context before both are deleted.
    SelectObject(dc, old);
    DeleteObject(canvas);
    DeleteDC(dc);
    DeleteObject(mask);
    DeleteObject(stripes);
    ImageList_Destroy(list);
}

} // namespace
