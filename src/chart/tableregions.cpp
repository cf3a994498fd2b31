#include "chart/tableregions.h"

MR_CLCHeader::MR_CLCHeader(const Column& column, const MR_Rectangle& body, const MR_Rectangle& grip,
                           double z)
    : MouseRegion(ColumnHeader, z), column_(column), body_(body), grip_(grip)
{
}

int MR_CLCHeader::hitTest(double x, double y) const
{
    if (grip_.contains(x, y))
        return Grip;
    if (body_.contains(x, y))
        return Body;
    return Missed;
}

MR_CLCCell::MR_CLCCell(const Activity* activity, const Column& column, const MR_Rectangle& cell,
                       double z)
    : MouseRegion(TableCell, z), activity_(activity), column_(column), cell_(cell)
{
}

MR_CLCActivityCode::MR_CLCActivityCode(const CodePath& path, double x, double y, double width,
                                       double height, double z)
    : MR_Rectangle(ActivityCodeGroup, x, y, width, height, z), path_(path)
{
}
