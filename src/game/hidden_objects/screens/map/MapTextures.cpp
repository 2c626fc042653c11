/*
 * Maps a cell's type, solidity and path shape to a texture and a rotation. lookOf alone makes that
 * choice; getTile builds a new picture from it and restyle changes an existing one. Both finish in
 * size, so a restyled cell is placed like a fresh one.
 */
#include "game/hidden_objects/screens/map/MapTextures.h"

#include <cmath>

#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/screens/map/MapPictures.h"

namespace hidden_objects::screens::map {

MapTextures::Look MapTextures::lookOf(const MapTile& tile) {
    if (tile.type == MapTile::TYPE_LEVEL || tile.type == MapTile::TYPE_BONUS)
        return {"level", 0};
    const std::string straight = tile.isSolidPath ? "straightSolid" : "straightDots";
    const std::string corner = tile.isSolidPath ? "cornerSolid" : "cornerDots";
    switch (tile.subType) {
        case MapTile::SUBTYPE_PATH_VER:
            return {straight, M_PI / 2};
        case MapTile::SUBTYPE_PATH_CLD:
            return {corner, M_PI};
        case MapTile::SUBTYPE_PATH_CRD:
            // A quarter turn back takes the corner's top and left ends to left and bottom, joining
            // a rightward leg to a downward one.
            return {corner, 3 * M_PI / 2};
        case MapTile::SUBTYPE_PATH_CDR:
            return {corner, M_PI / 2};
        case MapTile::SUBTYPE_PATH_CDL:
            return {corner, 0};
        default:
            return {straight, 0};
    }
}

std::shared_ptr<platform::gpu::Image> MapTextures::getTile(const MapTile& tile) const {
    auto picture = mapPicture(lookOf(tile).picture);
    if (picture)
        size(*picture, tile);
    return picture;
}

void MapTextures::restyle(platform::gpu::Image& picture, const MapTile& tile) const {
    auto texture = Root::assets ? Root::assets->getTexture(lookOf(tile).picture) : nullptr;
    if (!texture)
        return;
    picture.setTexture(texture);
    picture.readjustSize();
    size(picture, tile);
}

void MapTextures::size(platform::gpu::Image& picture, const MapTile& tile) {
    const double natural = picture.texture()->width();
    // A picture 64 wide gets 68 / 64 = 1.0625, which is 2 units more on each side of the centred
    // pivot.
    const double factor = (natural + OVERLAP) / natural;
    picture.setScaleX(factor);
    picture.setScaleY(factor);
    picture.setPivotX(natural / 2);
    picture.setPivotY(picture.texture()->height() / 2);
    picture.setRotation(lookOf(tile).rotation);
    // Level plates replace the overlap factor with their own scale, so this has to come last.
    if (tile.type == MapTile::TYPE_LEVEL || tile.type == MapTile::TYPE_BONUS)
        picture.setScale(LEVEL_SCALE);
}

}  // namespace hidden_objects::screens::map
