// The view library's anchor: the library always has at least one object.
namespace qrv::view {
int libraryAnchor = 0;
}
