#pragma once
// The pictures: the invitation picture, the eight reading pictures (with double-size
// versions for dense screens) and the program icon, as resources under ":/quenlith/".
// ui/pictures.h loads them.
