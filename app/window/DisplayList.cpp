/*
 * Turns the live scenes into one flat list of quads and texts in canvas coordinates, in painting
 * order, together with a hash of its content. build() makes a Builder, which walks each scene's
 * object tree from parent to child and gathers world sprites and UI items in two separate lists.
 * Once all scenes are walked, finish() sorts the sprites, puts the UI after them, and then adds
 * the open dropdown's rows and the newest alert on top. finish() moves the gathered items out, so
 * a Builder serves for one list only.
 */
#include "app/window/DisplayList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>

#include "app/window/UiLayout.h"
#include "engine/Camera.h"
#include "engine/Dialogs.h"
#include "engine/Log.h"
#include "engine/SortingLayers.h"
#include "engine/StaticReset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Toggle.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// The default look of control states: a pressed control's image darkens, a disabled one also fades.
constexpr float kPressedShade = 0.784f;
constexpr float kDisabledShade = 0.784f;
constexpr float kDisabledAlpha = 0.5f;
const Color kAccent{0.22f, 0.52f, 0.93f, 1};

// Infinities and NaN become 0, not the nearer bound, so a colour with a broken alpha ends up
// transparent and its item is dropped.
float clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
Color clamped(const Color& c) { return {clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)}; }
Color times(const Color& c, float shade, float alpha = 1) {
    return {c.r * shade, c.g * shade, c.b * shade, c.a * alpha};
}

// A running 64-bit hash: each byte is xored in before the multiplication, so the same bytes in
// another order give another result. Overflow wraps, as it does for any unsigned type.
class Hasher {
  public:
    void bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 1099511628211ull;
    }
    // Hashes the object's raw bytes. Use it with types that have no padding, whose bytes could
    // differ between equal values; a pointer counts by its address, not by what it points to.
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
    void text(const std::string& s) {
        // The length goes in first, so that neighbouring strings cannot run together: "ab" then
        // "c" differs from "a" then "bc".
        value(s.size());
        bytes(s.data(), s.size());
    }
    uint64_t get() const { return h_; }

  private:
    uint64_t h_ = 1469598103934665603ull;
};

// The world position, scale, mirroring and rotation of an object as one map (world units, y up).
Affine localWorld(const GameObject& o) {
    // Cosine in degrees with exact results at quarter turns. The float formula would give a tiny
    // non-zero value at 90 degrees, where the object is seen edge-on and its scale must be 0. The
    // sign of the angle can go because cosine is even: -270 becomes 270 and gives 0.
    auto cosd = [](float deg) {
        float m = std::fmod(std::fabs(deg), 360.0f);
        if (m == 0) return 1.0f;
        if (m == 90 || m == 270) return 0.0f;
        if (m == 180) return -1.0f;
        return std::cos(deg * 3.14159265358979f / 180.0f);
    };
    // Turns about x and y are flattened into the scale: y = 180 gives a factor of -1 and mirrors
    // the object left to right, while y = 60 narrows it to half its width.
    Affine m = Affine::scaling(o.localScale.x * cosd(o.localEulerAngles.y),
                               o.localScale.y * cosd(o.localEulerAngles.x));
    // The order is scale, then rotate, then move; moving earlier would swing the object around its
    // parent's origin.
    if (std::fmod(o.localEulerAngles.z, 360.0f) != 0) m = m.then(Affine::rotation(o.localEulerAngles.z));
    return m.then(Affine::translation(o.localPosition.x, o.localPosition.y));
}

// Picks the fill direction from the shape: 200x100 fills horizontally and 100x200 vertically,
// while 110x100 is within a ratio of 1.25 and fills radially.
FillMode fillFor(const Rect& r) {
    if (r.w >= 1.25f * r.h) return FillMode::Horizontal;
    if (r.h >= 1.25f * r.w) return FillMode::Vertical;
    return FillMode::Radial;
}

// A sub-rectangle of a frame's rectangle, in the frame's own space.
UiFrame sub(const UiFrame& f, float x, float y, float w, float h) { return {{x, y, w, h}, f.toCanvas}; }

// What a control tells the objects below it. visit() takes it by value, so a change reaches the
// descendants but not the siblings.
struct Context {
    // Set below a toggle that is off: an object named "Checkmark" is then skipped with its whole
    // subtree.
    bool hideCheckmark = false;
    float sliderFill = -1;  // >= 0 inside a slider: its "Fill" images show this much
    // Texts below an input field are not drawn by visit(), because inputField() has already drawn
    // the value or the hint in their style.
    bool inInputField = false;
};

struct SpriteDraw {
    int layer;
    int order;
    size_t sequence;
    DrawItem item;
};

// Collects the items of all scenes. It keeps a reference to the presenter's state, which must
// outlive it.
class Builder {
  public:
    // The world is seen through the scene's camera when one is live, else through the presenter's.
    Builder(const PresenterState& state, const engine::Camera* camera) : state_(state) {
        engine::Vec2 centre = camera ? camera->centre() : state.camera.centre;
        // Canvas units per world unit: half the canvas height shows orthographicSize world units.
        // A size of zero or less falls back to 9.6, which also avoids a division by zero.
        float ppu = camera ? camera->pixelsPerUnit()
                           : UiLayout::kCanvasHeight / 2 /
                                 (state.camera.orthographicSize > 0 ? state.camera.orthographicSize : 9.6f);
        // Moves the camera's centre to the origin, scales with y flipped because canvas y grows
        // downwards, then shifts to the middle of the canvas. A point at the camera's centre thus
        // lands exactly mid-canvas.
        worldToCanvas_ =
            Affine::translation(-centre.x, -centre.y)
                .then(Affine::scaling(ppu, -ppu))
                .then(Affine::translation(UiLayout::kCanvasWidth / 2, UiLayout::kCanvasHeight / 2));
    }

    void scene(engine::Scene& s) {
        if (s.unloading) return;
        for (auto& root : s.roots()) visit(*root, UiLayout::canvas(), Affine{}, true, Context{});
    }

    std::vector<DrawItem> finish() {
        // Layer comes first, then order within the layer. Ties go by sequence, the order of the
        // visit, so a child covers its parent and a later scene an earlier one.
        std::stable_sort(sprites_.begin(), sprites_.end(), [](const SpriteDraw& a, const SpriteDraw& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            return a.sequence < b.sequence;
        });
        std::vector<DrawItem> out;
        out.reserve(sprites_.size() + ui_.size() + 16);
        for (auto& s : sprites_) out.push_back(std::move(s.item));
        for (auto& i : ui_) out.push_back(std::move(i));
        // The dropdown's rows must follow all other UI to cover it, and the alert must come after
        // the rows.
        dropdownList(out);
        alert(out);
        return out;
    }

  private:
    // Adds a quad to ui_ unless nothing of it would show: a degenerate frame, zero alpha, or a
    // partial fill with amount 0.
    void quad(const UiFrame& f, const Color& color, std::shared_ptr<const engine::Texture> texture = nullptr,
              FillMode fill = FillMode::None, float amount = 1) {
        if (f.degenerate()) return;
        DrawItem d;
        d.kind = DrawItem::Kind::Quad;
        d.corners = f.corners();
        d.color = clamped(color);
        d.texture = std::move(texture);
        d.fill = fill;
        d.fillAmount = clamp01(amount);
        if (d.color.a <= 0 || (fill != FillMode::None && d.fillAmount <= 0)) return;
        ui_.push_back(std::move(d));
    }

    void text(const UiFrame& f, const std::string& s, const Color& color, int size, bool bold,
              engine::TextAlignment align, bool singleLine = false, bool caret = false) {
        if (f.degenerate() || size <= 0) return;
        // An empty string still makes an item when it carries the caret, so that an empty field
        // being edited shows one.
        if (s.empty() && !caret) return;
        DrawItem d;
        d.kind = DrawItem::Kind::Text;
        d.corners = f.corners();
        d.color = clamped(color);
        if (d.color.a <= 0) return;
        d.text = s;
        d.fontSize = std::min(size, 1000);
        d.bold = bold;
        d.alignment = align;
        // The size is that of the rectangle in the frame's own space; the corners hold its place
        // on the canvas.
        d.width = f.rect.w;
        d.height = f.rect.h;
        d.singleLine = singleLine;
        d.caret = caret;
        ui_.push_back(std::move(d));
    }

    void sprite(const engine::SpriteRenderer& r, const Affine& world) {
        if (!r.sprite || !r.sprite->texture) return;
        const auto& tex = *r.sprite->texture;
        float ppu = r.sprite->pixelsPerUnit > 0 ? r.sprite->pixelsPerUnit : 100;
        float w = static_cast<float>(tex.width) / ppu, h = static_cast<float>(tex.height) / ppu;
        // Written as a negated comparison so that NaN is rejected along with zero and negative
        // sizes.
        if (!(w > 0) || !(h > 0)) return;
        // The pivot is a fraction of the size, measured from the lower left, and sits at the
        // object's origin. A 200x100 texture at 100 pixels per unit with pivot (0.5, 0.5) spans
        // -1..1 by -0.5..0.5.
        float x0 = -r.sprite->pivot.x * w, y0 = -r.sprite->pivot.y * h;
        float x1 = x0 + w, y1 = y0 + h;
        // Negating both edges mirrors the sprite about its pivot, not its middle. x0 then lies to
        // the right of x1, and since the corner order below stays the same, the picture is
        // reversed.
        if (r.flipX) {
            x0 = -x0;
            x1 = -x1;
        }
        Affine toCanvas = world.then(worldToCanvas_);
        DrawItem d;
        d.corners = {toCanvas.apply({x0, y1}), toCanvas.apply({x1, y1}), toCanvas.apply({x1, y0}),
                     toCanvas.apply({x0, y0})};
        for (auto& c : d.corners)
            if (!std::isfinite(c.x) || !std::isfinite(c.y)) return;
        d.color = clamped(r.color);
        if (d.color.a <= 0) return;
        d.texture = r.sprite->texture;
        // The current list size serves as the sequence number, so it rises by one with each sprite
        // kept.
        sprites_.push_back({DisplayList::sortingLayerIndex(r.sortingLayerName), r.sortingOrder,
                            sprites_.size(), std::move(d)});
    }

    // The tint of a control's own image for its state.
    Color controlTint(const GameObject& o, const Color& c, bool present, bool interactable) const {
        // Without an enabled control on the same object the colour stays as it is. The disabled
        // look is tested before the pressed one and so wins over it.
        if (!present) return c;
        if (!interactable) return times(c, kDisabledShade, kDisabledAlpha);
        if (state_.pressed == &o) return times(c, kPressedShade);
        // A button that has just acted stays pressed for a moment after the pointer let go.
        if (auto* button = o.getComponent<engine::Button>(); button && button->showsPressed())
            return times(c, kPressedShade);
        return c;
    }

    void image(const UiFrame& f, const engine::Image& img, const Color& tint, const Context& ctx,
               bool isFill) {
        std::shared_ptr<const engine::Texture> tex = img.sprite ? img.sprite->texture : nullptr;
        UiFrame frame = f;
        // Shrinks the frame to the texture's proportions and centres it. A square texture in a
        // 200x100 frame becomes 100x100, moved 50 to the right; in a 100x200 frame it is moved 50
        // along y instead.
        if (tex && img.preserveAspect && tex->width > 0 && tex->height > 0 && !f.degenerate()) {
            float aspect = static_cast<float>(tex->width) / static_cast<float>(tex->height);
            Rect r = f.rect;
            if (r.w / r.h > aspect) {
                float w = r.h * aspect;
                frame.rect = {r.x + (r.w - w) / 2, r.y, w, r.h};
            } else {
                float h = r.w / aspect;
                frame.rect = {r.x, r.y + (r.h - h) / 2, r.w, h};
            }
        }
        // The slider's value overrides the image's own type and fillAmount. The test is >= 0
        // because 0 is a real value, the empty slider, whose fill quad() then drops.
        if (isFill && ctx.sliderFill >= 0) {
            quad(frame, tint, tex, FillMode::Horizontal, ctx.sliderFill);
        } else if (img.type == engine::ImageType::Filled) {
            quad(frame, tint, tex, fillFor(frame.rect), img.fillAmount);
        } else {
            quad(frame, tint, tex);
        }
    }

    // Draws the value or the hint of a field. Style and place come from its direct children:
    // "Placeholder" styles the hint, and the first other child with a Text styles the value.
    // Without them, defaults and a frame inset by 16 on both sides are used.
    void inputField(const GameObject& o, const UiFrame& f, const engine::InputField& field) {
        const engine::Text* style = nullptr;
        const engine::Text* placeholderStyle = nullptr;
        UiFrame textFrame = sub(f, f.rect.x + 16, f.rect.y, f.rect.w - 32, f.rect.h);
        UiFrame placeholderFrame = textFrame;
        for (auto& ch : o.children()) {
            auto* t = ch->getComponent<engine::Text>();
            if (!t) continue;
            if (ch->name() == "Placeholder") {
                placeholderStyle = t;
                placeholderFrame = UiLayout::child(f, *ch);
            } else if (!style) {
                style = t;
                textFrame = UiLayout::child(f, *ch);
            }
        }
        Color color = style ? style->color : Color{0.1f, 0.1f, 0.1f, 1};
        int size = style ? style->fontSize : 40;
        auto align = style ? style->alignment : engine::TextAlignment::Left;
        bool bold = style && style->bold;
        bool editing = state_.editing == &field;
        const std::string& value = field.text();
        if (value.empty()) {
            // The field's own placeholder goes before the text of the "Placeholder" child.
            std::string hint = !field.placeholder.empty() ? field.placeholder
                               : placeholderStyle         ? placeholderStyle->text
                                                          : "";
            // With no placeholder style the hint takes the value's colour at half its alpha.
            Color hc =
                placeholderStyle ? placeholderStyle->color : Color{color.r, color.g, color.b, color.a * 0.5f};
            text(placeholderFrame, hint, hc, placeholderStyle ? placeholderStyle->fontSize : size, bold,
                 align, true);
            // The caret is a separate, empty text in the value's frame, so it stands where typing
            // will begin and not in the hint's frame.
            if (editing && state_.caretVisible) text(textFrame, "", color, size, bold, align, true, true);
        } else {
            text(textFrame, value, color, size, bold, align, true, editing && state_.caretVisible);
        }
    }

    // A check box at the left end of a toggle that has no checkmark of its own, tinted by its state.
    void toggleBox(const UiFrame& f, bool on, const std::function<Color(const Color&)>& tint) {
        // The box is 80% of the frame's height, with that height capped at 72: a frame 50 high
        // gives a side of 40, one 100 high gives 57.6.
        float side = std::min(f.rect.h, 72.0f) * 0.8f;
        float x = f.rect.x + 8, y = f.rect.y + (f.rect.h - side) / 2;
        quad(sub(f, x, y, side, side), tint({0.25f, 0.25f, 0.25f, 1}));
        // The inset of 4 leaves the darker quad beneath visible as a border.
        quad(sub(f, x + 4, y + 4, side - 8, side - 8), tint(on ? kAccent : Color{1, 1, 1, 1}));
        if (on)
            text(sub(f, x, y, side, side), "\xE2\x9C\x93", {1, 1, 1, 1}, static_cast<int>(side * 0.8f), true,
                 engine::TextAlignment::Center);
    }

    void sliderBar(const UiFrame& f, float value) {
        const Rect& r = f.rect;
        float th = r.h * 0.3f;
        quad(sub(f, r.x, r.y + (r.h - th) / 2, r.w, th), {0.35f, 0.35f, 0.35f, 1});
        quad(sub(f, r.x, r.y + (r.h - th) / 2, r.w, th), kAccent, nullptr, FillMode::Horizontal, value);
        float hs = r.h * 0.8f;
        // The handle is centred on the value, so it sticks out by half its size at both ends: in a
        // bar 50 high it is 40 wide and starts 20 left of the bar at value 0.
        float hx = r.x + r.w * value - hs / 2;
        quad(sub(f, hx, r.y + (r.h - hs) / 2, hs, hs), {0.3f, 0.3f, 0.3f, 1});
        quad(sub(f, hx + 3, r.y + (r.h - hs) / 2 + 3, hs - 6, hs - 6), {1, 1, 1, 1});
    }

    // Draws one object and then its subtree. Its own image, raw image and text come first, then
    // the parts drawn for its controls, then its children, so that each later one covers the
    // earlier in the UI. For a root the parent frame and world are not used.
    void visit(const GameObject& o, const UiFrame& parentFrame, const Affine& parentWorld, bool isRoot,
               Context ctx) {
        // Returning here drops the whole subtree, so children of an inactive object or one about
        // to be destroyed are not drawn either.
        if (!o.activeSelf() || o.pendingDestroy()) return;
        if (ctx.hideCheckmark && o.name() == "Checkmark") return;
        UiFrame frame = isRoot ? UiLayout::root(o) : UiLayout::child(parentFrame, o);
        Affine world = isRoot ? localWorld(o) : localWorld(o).then(parentWorld);

        auto enabled = [](auto* c) { return c && c->enabled(); };
        auto* button = o.getComponent<engine::Button>();
        auto* toggle = o.getComponent<engine::Toggle>();
        auto* dropdown = o.getComponent<engine::Dropdown>();
        auto* field = o.getComponent<engine::InputField>();
        auto* slider = o.getComponent<engine::Slider>();
        bool control =
            enabled(button) || enabled(toggle) || enabled(dropdown) || enabled(field) || enabled(slider);
        // With several enabled controls on one object, a single interactable one is enough to
        // avoid the disabled look.
        bool interactable =
            (enabled(button) && button->interactable) || (enabled(toggle) && toggle->interactable) ||
            (enabled(dropdown) && dropdown->interactable) || (enabled(field) && field->interactable) ||
            (enabled(slider) && slider->interactable);

        if (auto* img = o.getComponent<engine::Image>(); enabled(img))
            image(frame, *img, controlTint(o, img->color, control, interactable), ctx, o.name() == "Fill");
        if (auto* raw = o.getComponent<engine::RawImage>(); enabled(raw))
            quad(frame, controlTint(o, raw->color, control, interactable),
                 raw->texture ? raw->texture->texture : nullptr);
        if (auto* t = o.getComponent<engine::Text>(); enabled(t) && !ctx.inInputField)
            text(frame, t->text, t->color, t->fontSize, t->bold, t->alignment);
        if (auto* sr = o.getComponent<engine::SpriteRenderer>(); enabled(sr)) sprite(*sr, world);

        if (enabled(field)) {
            inputField(o, frame, *field);
            ctx.inInputField = true;
        }
        if (enabled(toggle)) {
            // A toggle with its own "Checkmark" below it shows its state by showing or hiding that
            // object; only without one is a box drawn. The slider's "Fill" and the dropdown's
            // "Arrow" follow the same pattern.
            if (o.findDeep("Checkmark"))
                ctx.hideCheckmark = !toggle->isOn();
            else
                toggleBox(frame, toggle->isOn(),
                          [&](const Color& c) { return controlTint(o, c, true, toggle->interactable); });
        }
        if (enabled(slider)) {
            float v = clamp01(slider->normalizedValue());
            if (o.findDeep("Fill"))
                ctx.sliderFill = v;
            else
                sliderBar(frame, v);
        }
        if (enabled(dropdown)) {
            if (!o.findDeep("Arrow")) {
                const Rect& r = frame.rect;
                float side = std::min(r.h, r.w);
                text(sub(frame, r.x + r.w - side, r.y, side, r.h), "\xE2\x96\xBC", {0.2f, 0.2f, 0.2f, 1},
                     static_cast<int>(side * 0.35f), false, engine::TextAlignment::Center);
            }
            // The list is only recorded here, since items added later in the walk would cover it.
            // finish() draws it from these copies.
            if (state_.openDropdown == dropdown && dropdown->isActiveAndEnabled()) {
                openFrame_ = frame;
                openOptions_ = dropdown->options;
                openValue_ = dropdown->value();
                hasOpen_ = true;
            }
        }
        for (auto& ch : o.children()) visit(*ch, frame, world, false, ctx);
    }

    void dropdownList(std::vector<DrawItem>& out) {
        if (!hasOpen_) return;
        std::vector<DrawItem> saved;
        // quad() and text() write to ui_, so it is swapped for an empty list while the rows are
        // built. The rows are then moved to the output and the old list is put back.
        saved.swap(ui_);
        int n = static_cast<int>(openOptions_.size());
        for (int i = 0; i < n; ++i) {
            UiFrame row = UiLayout::dropdownRow(openFrame_, i, n);
            quad(row, {0.55f, 0.55f, 0.55f, 1});
            // The inset of 1 leaves the grey quad beneath as a frame around the row; the chosen
            // option gets a bluish background.
            quad(sub(row, row.rect.x + 1, row.rect.y + 1, row.rect.w - 2, row.rect.h - 2),
                 i == openValue_ ? Color{0.85f, 0.9f, 1, 1} : Color{1, 1, 1, 1});
            // Half the row's height, at most 40: a row 60 high gets size 30.
            int size = static_cast<int>(std::min(40.0f, row.rect.h * 0.5f));
            text(sub(row, row.rect.x + 24, row.rect.y, row.rect.w - 48, row.rect.h),
                 openOptions_[static_cast<size_t>(i)], {0.1f, 0.1f, 0.1f, 1}, size, false,
                 engine::TextAlignment::Left, true);
        }
        for (auto& d : ui_) out.push_back(std::move(d));
        ui_.swap(saved);
    }

    void alert(std::vector<DrawItem>& out) {
        const auto& open = engine::NativeAlerts::open();
        if (open.empty()) return;
        // Only the last of the open alerts is drawn; the ones before it stay unseen until it is
        // gone from the list.
        const engine::NativeAlert& a = open.back();
        std::vector<DrawItem> saved;
        saved.swap(ui_);
        auto g = UiLayout::alert();
        // Dims the whole canvas, including an open dropdown, behind the box.
        quad(UiLayout::canvas(), {0, 0, 0, 0.55f});
        quad(g.box, {1, 1, 1, 1});
        text(g.title, a.title, {0.05f, 0.05f, 0.05f, 1}, 48, true, engine::TextAlignment::Center);
        text(g.message, a.message, {0.25f, 0.25f, 0.25f, 1}, 40, false, engine::TextAlignment::Center);
        const Rect& b = g.button.rect;
        quad(sub(g.button, b.x, b.y + b.h - 2, b.w, 2), {0.8f, 0.8f, 0.8f, 1});
        // The pressed shade stops 2 short of the button's edge, so the separating strip just drawn
        // stays visible.
        if (state_.alertButtonPressed) quad(sub(g.button, b.x, b.y, b.w, b.h - 2), {0.9f, 0.9f, 0.9f, 1});
        text(g.button, a.button.empty() ? "OK" : a.button, kAccent, 44, true, engine::TextAlignment::Center);
        for (auto& d : ui_) out.push_back(std::move(d));
        ui_.swap(saved);
    }

    const PresenterState& state_;
    Affine worldToCanvas_;
    std::vector<SpriteDraw> sprites_;
    std::vector<DrawItem> ui_;
    bool hasOpen_ = false;
    // This and the two fields below have meaning only while hasOpen_ is true.
    UiFrame openFrame_;
    std::vector<std::string> openOptions_;
    int openValue_ = 0;
};

}  // namespace

const std::vector<std::string>& DisplayList::sortingLayers() { return engine::SortingLayers::names(); }

// Returns the layer's position in the sorting order. An unknown name gives 0 and is logged once,
// not on every build, until a static reset clears the set of reported names.
int DisplayList::sortingLayerIndex(const std::string& name) {
    if (int index = engine::SortingLayers::indexOf(name); index >= 0) return index;
    static std::set<std::string> reported;
    static bool resetRegistered = false;
    // The clearing callback is registered only once, on the first unknown name; the flag is not
    // reset with the set, which keeps callbacks from piling up.
    if (!resetRegistered) {
        resetRegistered = true;
        engine::StaticReset::add([] { reported.clear(); });
    }
    if (reported.insert(name).second)
        engine::Log::warning("sorting layer \"" + name + "\" is unknown; drawn with Default");
    return 0;
}

DisplayList DisplayList::build(engine::Engine& engine, const PresenterState& state) {
    // The main camera may be null; the Builder then uses the camera in the presenter's state.
    Builder b(state, engine::Camera::main(engine));
    for (engine::Scene* s : engine.scenes()) b.scene(*s);
    DisplayList list;
    list.items_ = b.finish();
    Hasher h;
    for (const auto& d : list.items_) {
        h.value(d.kind);
        // The coordinates are hashed one by one, after clamping and sorting, so the hash follows
        // what the list holds and not how the scene came to it.
        for (auto& c : d.corners) {
            h.value(c.x);
            h.value(c.y);
        }
        h.value(d.color);
        // A texture counts by its address: new pixels in the same texture object leave the hash
        // unchanged.
        h.value(d.texture.get());
        h.value(d.fill);
        h.value(d.fillAmount);
        // Quads do not set these fields, so they are hashed for texts alone; the kind hashed above
        // tells the two apart.
        if (d.kind == DrawItem::Kind::Text) {
            h.text(d.text);
            h.value(d.fontSize);
            h.value(d.bold);
            h.value(d.alignment);
            h.value(d.width);
            h.value(d.height);
            h.value(d.singleLine);
            h.value(d.caret);
        }
    }
    h.value(list.items_.size());
    list.hash_ = h.get();
    return list;
}

}  // namespace app
