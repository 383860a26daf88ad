// The picture check's tolerance, on the real options panel over the main screen: what another
// renderer's anti-aliasing does (the picture moved by a pixel, its edges softened)
// passes; a missing panel or button, a moved button, another language or a blank screen fails.
// It compares the screen with itself changed, so it holds whatever the screen looks like.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "localization/language_data_load.h"
#include "shell/shell_scene_fixture.h"
#include "support/picture_check.h"

namespace {

using Pixels = std::vector<uint8_t>;
// A picture is stored row by row with four bytes a pixel, so pixel (x, y) starts at byte (y * kW +
// x) * 4.
constexpr int kW = imtest::kPictureW, kH = imtest::kPictureH;

// Each target pixel is fetched from (x - dx, y - dy), and the clamp repeats the border where that
// falls outside. With dx = 1, columns 0 and 1 of the result both take column 0 of the source.
Pixels Shifted(const Pixels& p, int dx, int dy) {
  Pixels out(p.size());
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const int sx = std::clamp(x - dx, 0, kW - 1), sy = std::clamp(y - dy, 0, kH - 1);
      std::copy_n(&p[(static_cast<size_t>(sy) * kW + sx) * 4], 4, &out[(static_cast<size_t>(y) * kW + x) * 4]);
    }
  return out;
}

// Every edge softened over 3 x 3 pixels, as a renderer that shades coverage more widely does.
Pixels Softened(const Pixels& p) {
  // Starting from a copy keeps what the loops skip: the outermost rows and columns, and the fourth
  // byte of each pixel.
  Pixels out(p);
  for (int y = 1; y + 1 < kH; ++y)
    for (int x = 1; x + 1 < kW; ++x)
      for (int k = 0; k < 3; ++k) {
        int sum = 0;
        // The sum reads from p and not from out, so pixels already softened do not feed their
        // neighbours. Nine bytes add up to 2295 at most, which is why the sum is an int.
        for (int j = -1; j <= 1; ++j)
          for (int i = -1; i <= 1; ++i) sum += p[(static_cast<size_t>(y + j) * kW + x + i) * 4 + k];
        out[(static_cast<size_t>(y) * kW + x) * 4 + k] = static_cast<uint8_t>(sum / 9);
      }
  return out;
}

class PictureCheckTest : public imtest::ShellSceneFixture {
 protected:
  void SetUp() override {
    ShellSceneFixture::SetUp();
    OpenMain();
    RunSeconds(3);  // the tap hint is gone
    Press("Bn_OpenOptionPanel");
    base_ = Draw();
    // The reference comes from the same run as the pictures compared with it, so it has to be
    // taken before a test changes the scene.
    reference_ = imtest::MakeThumbnail(base_.data(), kW * 4);
  }
  Pixels Draw() {
    Pixels p = imtest::DrawPicture(world());
    EXPECT_EQ(p.size(), static_cast<size_t>(kW) * kH * 4) << "the picture could not be drawn";
    // The EXPECT above does not stop the test, so a failed drawing is replaced by a zeroed buffer
    // of full size; Compare gets a bare pointer and could otherwise read past the end.
    if (p.size() != static_cast<size_t>(kW) * kH * 4) p.assign(static_cast<size_t>(kW) * kH * 4, 0);
    return p;
  }
  imtest::PictureDiff Against(const Pixels& p) { return imtest::Compare(reference_, p.data(), kW * 4); }
  // The move is relative, so the opposite values undo it. Positions grow upwards: a dy of -8 moves
  // the object down.
  void Move(const char* name, float dx, float dy) {
    Obj(name)->localPosition.x += dx;
    Obj(name)->localPosition.y += dy;
  }
  void Language(const char* language) {
    // The texts are read before the event is raised, so that its listeners find the new language.
    LanguageDataLoad::_languageDataLoad->LanguageDataRead(Document(), language);
    LanguageDataLoad::LanguageChange.Raise();
  }

  // The full pixels are kept for Shifted and Softened; the thumbnail alone is what Compare needs.
  Pixels base_;
  imtest::Thumbnail reference_;
};

TEST_F(PictureCheckTest, PassesWhatAnotherRendererChanges) {
  struct Case {
    const char* what;
    std::function<Pixels()> picture;
  };
  const Case cases[] = {
      {"the same screen drawn again", [&] { return Draw(); }},
      {"moved a pixel right", [&] { return Shifted(base_, 1, 0); }},
      {"moved a pixel down and left", [&] { return Shifted(base_, -1, 1); }},
      {"edges softened", [&] { return Softened(base_); }},
      {"edges softened and moved a pixel", [&] { return Softened(Shifted(base_, 1, 1)); }},
  };
  for (const Case& c : cases) {
    const imtest::PictureDiff d = Against(c.picture());
    EXPECT_TRUE(d.Passes()) << c.what << ": " << d.cellsOff << " cells off";
    std::cout << "  passes: " << c.what << ": " << d.cellsOff << " cells off, the most " << d.worst << "\n";
  }
  // This is stricter than Passes(): not one cell may differ, or the other cases would partly
  // measure noise between two drawings.
  EXPECT_EQ(Against(Draw()).cellsOff, 0) << "the same screen drawn twice differs";
}

TEST_F(PictureCheckTest, FailsABrokenScreen) {
  struct Case {
    const char* what;
    // mend has to undo exactly what breakIt did, since the cases share one scene and run in order.
    std::function<void()> breakIt, mend;
  };
  auto hide = [&](const char* name, bool hidden) { Obj(name)->SetActive(!hidden); };
  const Case cases[] = {
      {"the panel missing", [&] { hide("Panel_Option", true); }, [&] { hide("Panel_Option", false); }},
      {"the close button missing", [&] { hide("Bn_CloseOptionPanel", true); },
       [&] { hide("Bn_CloseOptionPanel", false); }},
      {"the options tab missing", [&] { hide("Bn_OpenOptionPanel", true); }, [&] { hide("Bn_OpenOptionPanel", false); }},
      {"the title's text missing", [&] { hide("Label_OptionTitle", true); }, [&] { hide("Label_OptionTitle", false); }},
      {"a language button moved 16 px right", [&] { Move("Bn_ChangeLanguage_cz", 16, 0); },
       [&] { Move("Bn_ChangeLanguage_cz", -16, 0); }},
      {"a language button moved 8 px down", [&] { Move("Bn_ChangeLanguage_cz", 0, -8); },
       [&] { Move("Bn_ChangeLanguage_cz", 0, 8); }},
      {"in German", [&] { Language("German"); }, [&] { Language("English"); }},
      {"in Spanish", [&] { Language("Spanish"); }, [&] { Language("English"); }},
      {"a blank screen (a scene with nothing in it)",
       [&] {
         RegisterScene("Empty", [](eng::World&) {});
         LoadSceneNow("Empty");
       },
       nullptr},  // last: nothing brings the scene back
  };
  for (const Case& c : cases) {
    c.breakIt();
    const imtest::PictureDiff d = Against(Draw());
    EXPECT_FALSE(d.Passes()) << c.what << ": only " << d.cellsOff << " cells off";
    std::cout << "  fails: " << c.what << ": " << d.cellsOff << " cells off, the most " << d.worst << "\n";
    // An empty std::function throws when called, so the case without a mend is skipped here.
    if (!c.mend) continue;
    c.mend();
    // Damage left behind would let the next case fail the comparison for the wrong reason.
    EXPECT_TRUE(Against(Draw()).Passes()) << "after " << c.what << " was mended";
  }
}

}  // namespace
