// The Qt view lands here.
namespace tunaro_qt {}
