// Image lists: strips cut into images, masks by colour and by bitmap, icons, and handles.
#include "comctl/comctl.h"
#include "gdi/GdiTestSupport.h"
#include "gdi/Icon.h"

#include <gtest/gtest.h>

using vl::test::MemoryCanvas;

// The strip is 8 wide and the images 4, so one call adds two. The blue pixel at (5, 2) becomes (1,
// 2) of image 1, and drawing that image at (3, 3) puts it at (4, 5).
TEST(ImageList, MaskedStripIsCutIntoImagesThatDrawThroughTheMaskColour)
{
    HIMAGELIST list = ImageList_Create(4, 4, ILC_MASK | ILC_COLOR24, 2, 2);
    ASSERT_TRUE(list);
    MemoryCanvas strip(8, 4, RGB(255, 0, 255));
    SetPixel(strip.DC(), 1, 1, RGB(255, 0, 0));
    SetPixel(strip.DC(), 5, 2, RGB(0, 0, 255));
    // The result is the index of the first image added, not the number of images.
    EXPECT_EQ(ImageList_AddMasked(list, strip.Bitmap(), RGB(255, 0, 255)), 0);
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    int cx = 0, cy = 0;
    EXPECT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
    EXPECT_EQ(cx, 4);
    EXPECT_EQ(cy, 4);

    MemoryCanvas target(10, 10, RGB(0, 255, 0));
    EXPECT_TRUE(ImageList_Draw(list, 1, target.DC(), 3, 3, ILD_TRANSPARENT));
    EXPECT_EQ(GetPixel(target.DC(), 4, 5), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(target.DC(), 3, 3), RGB(0, 255, 0)) << "the mask colour is transparent";
    // Two images have the indexes 0 and 1, so index 2 is already out of range.
    EXPECT_FALSE(ImageList_Draw(list, 2, target.DC(), 0, 0, ILD_NORMAL));
    EXPECT_TRUE(ImageList_Destroy(list));
}

TEST(ImageList, MaskBitmapClearsItsWhitePixelsAndNoMaskShowsEveryPixel)
{
    HIMAGELIST list = ImageList_Create(2, 1, ILC_MASK, 1, 1);
    MemoryCanvas image(2, 1, RGB(10, 20, 30));
    MemoryCanvas mask(2, 1, RGB(0, 0, 0));
    // White in the mask makes a pixel transparent and black shows it, so image 0 loses its right
    // pixel.
    SetPixel(mask.DC(), 1, 0, RGB(255, 255, 255));
    EXPECT_EQ(ImageList_Add(list, image.Bitmap(), mask.Bitmap()), 0);
    MemoryCanvas image2(2, 1, RGB(40, 50, 60));
    // With no mask bitmap the whole image is opaque, even though the list keeps masks.
    EXPECT_EQ(ImageList_Add(list, image2.Bitmap(), nullptr), 1);

    // One row for each image, on a yellow ground that shows wherever nothing is drawn.
    MemoryCanvas target(2, 2, RGB(255, 255, 0));
    ImageList_Draw(list, 0, target.DC(), 0, 0, ILD_NORMAL);
    ImageList_Draw(list, 1, target.DC(), 0, 1, ILD_NORMAL);
    EXPECT_EQ(GetPixel(target.DC(), 0, 0), RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(target.DC(), 1, 0), RGB(255, 255, 0));
    EXPECT_EQ(GetPixel(target.DC(), 1, 1), RGB(40, 50, 60));
    ImageList_Destroy(list);
}

TEST(ImageList, AnIconOfAnotherSizeKeepsItsAlphaWhenScaledIntoTheList)
{
    // 4x4 opaque blue with a transparent top-left quarter; the list's images are 2x2.
    auto image = std::make_shared<vl::gdi::Surface>(4, 4);
    auto mask = std::make_shared<vl::gdi::Surface>(4, 4, true);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            image->Row(y)[x] = x < 2 && y < 2 ? 0u : vl::gdi::ToPixel(RGB(0, 0, 255)) | 0xFF000000u;
            // The mask's colour bits are zero everywhere, so it hides nothing; the transparent
            // corner can come from the image's alpha alone.
            mask->Store(x, y, 0xFF000000u);
        }
    HICON icon = vl::gdi::InsertIcon(image, mask, true);
    HIMAGELIST list = ImageList_Create(2, 2, ILC_MASK | ILC_COLOR32, 1, 1);
    // Index -1 appends the icon, and the result is the index it got.
    ASSERT_EQ(ImageList_ReplaceIcon(list, -1, icon), 0);

    MemoryCanvas target(2, 2, RGB(0, 255, 0));
    EXPECT_TRUE(ImageList_Draw(list, 0, target.DC(), 0, 0, ILD_NORMAL));
    // Scaling 4x4 to 2x2 maps each 2x2 block of the icon to one pixel. The top-left block is
    // wholly transparent and the bottom-right one wholly opaque blue, so neither expected colour
    // depends on how pixels are blended.
    EXPECT_EQ(GetPixel(target.DC(), 0, 0), RGB(0, 255, 0)) << "the transparent pixel shows the ground";
    EXPECT_EQ(GetPixel(target.DC(), 1, 1), RGB(0, 0, 255));
    ImageList_Destroy(list);
    DestroyIcon(icon);
}

TEST(ImageList, StaleAndForeignHandlesFailWithInvalidHandle)
{
    HIMAGELIST list = ImageList_Create(16, 16, ILC_MASK, 1, 1);
    ASSERT_TRUE(ImageList_Destroy(list));
    // Cleared so that the code read below must come from the second ImageList_Destroy.
    SetLastError(0);
    EXPECT_FALSE(ImageList_Destroy(list));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // Failure looks different from call to call: a count of 0 here, an index of -1 from the two
    // adding calls, and a null handle from a creation with zero width.
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    EXPECT_EQ(ImageList_ReplaceIcon(list, -1, nullptr), -1);
    EXPECT_EQ(ImageList_Add(reinterpret_cast<HIMAGELIST>(0x12345), nullptr, nullptr), -1);
    EXPECT_FALSE(ImageList_Create(0, 16, ILC_MASK, 1, 1));
}

TEST(CommonControls, StartUpConfirmsAndChecksTheStructureSize)
{
    InitCommonControls();
    INITCOMMONCONTROLSEX init{sizeof init, ICC_LISTVIEW_CLASSES};
    EXPECT_TRUE(InitCommonControlsEx(&init));
    // The structure is two DWORDs, 8 bytes, so a size of 4 does not cover it and the call is
    // refused.
    init.dwSize = 4;
    EXPECT_FALSE(InitCommonControlsEx(&init));
    EXPECT_FALSE(InitCommonControlsEx(nullptr));
}
