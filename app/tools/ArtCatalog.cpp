/*
 * Holds the list of pictures to generate and renders one on request. standard() reads the story
 * manifests first and then lets each art module add its pieces to the same catalogue, so their
 * order of calls is the order of the list. Adding stores a drawing function without running it;
 * render() creates the canvas, draws and encodes.
 */
#include "app/tools/ArtCatalog.h"

#include <map>
#include <utility>

#include "app/tools/BackgroundArt.h"
#include "app/tools/CastArt.h"
#include "app/tools/DressArt.h"
#include "app/tools/HeroineArt.h"
#include "app/tools/HiddenObjectArt.h"
#include "app/tools/PropArt.h"
#include "app/tools/StageArt.h"
#include "app/tools/StoryManifest.h"
#include "app/tools/ThumbnailArt.h"
#include "app/tools/UiArt.h"
#include "engine/image/ImageCodec.h"

namespace art {

void ArtCatalog::add(std::string name, int width, int height,
                     std::function<void(Canvas&, TextPainter&)> draw) {
    // The empty last field marks a built-in image; addToPack() fills it with the pack name, for
    // example "Story7".
    pieces_.push_back({std::move(name), width, height, std::move(draw), ""});
}

void ArtCatalog::addToPack(int story, std::string name, int width, int height,
                           std::function<void(Canvas&, TextPainter&)> draw) {
    pieces_.push_back({std::move(name), width, height, std::move(draw), "Story" + std::to_string(story)});
}

void ArtCatalog::alsoAsRawResource(const std::string& name) {
    // Marks pieces that are already in the list, so it has to follow their add(); a name that
    // matches nothing changes nothing.
    for (ArtPiece& p : pieces_)
        if (p.name == name) p.rawResource = true;
}

const ArtPiece* ArtCatalog::find(const std::string& name) const {
    for (const ArtPiece& p : pieces_)
        if (p.name == name) return &p;
    return nullptr;
}

ArtCatalog ArtCatalog::standard(const std::string& storiesDir) {
    ArtCatalog catalog;
    // Unreadable manifests are reported into the same list that the modules below extend, so
    // missing() covers both kinds of gap.
    std::map<int, StoryManifest> manifests = StoryManifest::readAll(storiesDir, catalog.missing_);
    ThumbnailArt::addTo(catalog);
    UiArt::addTo(catalog);
    HeroineArt::addTo(catalog);
    BackgroundArt::addTo(catalog, manifests, catalog.missing_);
    StageArt::addTo(catalog);
    CastArt::addTo(catalog, manifests, catalog.missing_);
    PropArt::addTo(catalog, manifests, catalog.missing_);
    HiddenObjectArt::addTo(catalog);
    DressArt::addTo(catalog);
    return catalog;
}

bool ArtCatalog::render(const ArtPiece& piece, TextPainter& text, std::string& png, std::string& error) {
    if (piece.width <= 0 || piece.height <= 0 || !piece.draw) {
        error = "the picture " + piece.name + " has no size or no drawing";
        return false;
    }
    Canvas canvas(piece.width, piece.height);
    piece.draw(canvas, text);
    // The text painter is checked after drawing, so a picture whose lettering could not be set is
    // refused instead of encoded.
    if (!text.ready()) {
        error = text.error();
        return false;
    }
    return engine::ImageCodec::encodePng(canvas.toTexture(), png, error);
}

}  // namespace art
