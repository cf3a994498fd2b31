<html>
<head>
<meta name="report-title" content="Activity List by Activity Code">
<meta name="report-description" content="Every activity with its dates, float and progress, its predecessors and successors, and its notes. Tick &quot;Organize by Activity Codes&quot; to group the list under the activity codes the layout shows.">
<title>{{project_title:h}} - Activity List</title>
</head>
<body>
<font size="+2"><b>{{project_title:h}}</b></font><br>
<font size="+1">Activity List</font><br>
Data date {{data_date:h}}, report run {{run_date:h}}<p>
{{ACTIVITIES:x-activity-table=sort-by early-start, columns [id, description, duration=Dur, current-start=Start, current-finish=Finish, total-float=Float, percent-complete=%], pred-succ, show-notes}}
<p>
<font size="+1"><b>Activity Codes</b></font><p>
{{CODES:x-activity-code-table=}}
</body>
</html>
