#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/tools/Canvas.h"
#include "app/tools/TextPainter.h"

namespace art {

// One picture the game ships: its name (the file is NAME.png), its size and how it is drawn.
struct ArtPiece {
    std::string name;
    int width = 0;
    int height = 0;
    std::function<void(Canvas&, TextPainter&)> draw;
    // The background pack the picture ships in ("Story7": packs/Story7/NAME.bytes); empty for a built-in
    // image (images/NAME.png).
    std::string pack;
    // Also shipped as the raw data resource resources/NAME.bytes (the same PNG bytes), for the pictures the
    // game reads as raw data: story 14's dresses (the dress rule of LevelDressScript).
    bool rawResource = false;
};

// Every generated picture, in a fixed order, and the rendering of one into PNG bytes.
class ArtCatalog {
  public:
    void add(std::string name, int width, int height, std::function<void(Canvas&, TextPainter&)> draw);
    // A picture of story n's background pack.
    void addToPack(int story, std::string name, int width, int height,
                   std::function<void(Canvas&, TextPainter&)> draw);
    // Marks an added picture as also shipped as a raw data resource (ArtPiece::rawResource).
    void alsoAsRawResource(const std::string& name);
    const std::vector<ArtPiece>& pieces() const { return pieces_; }
    const ArtPiece* find(const std::string& name) const;

    // The full set: story thumbnails, interface art, heroines and look pieces, backgrounds, and for every
    // story manifest under storiesDir (Story<n>/story.txt) its cast figures, places and props.
    static ArtCatalog standard(const std::string& storiesDir = "assets/stories");
    // What the manifests name that the art code cannot draw, and manifests that could not be read: one
    // message each; a catalog with any is incomplete.
    const std::vector<std::string>& missing() const { return missing_; }
    // Draws the piece and encodes it as PNG; the same piece gives the same bytes on every run.
    static bool render(const ArtPiece& piece, TextPainter& text, std::string& png, std::string& error);

  private:
    std::vector<ArtPiece> pieces_;
    std::vector<std::string> missing_;
};

}  // namespace art
