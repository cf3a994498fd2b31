<html>
<head>
<meta name="report-title" content="Schedule Summary">
<meta name="report-description" content="The project at a glance: its dates, the calendar, how far the work has come, the money spent and still to spend, the result of the last ZAV Ivizozi run, and the milestones.">
<title>{{project_title:h}} - Schedule Summary</title>
</head>
<body>
<font size="+2"><b>{{project_title:h}}</b></font><br>
<font size="+1">Schedule Summary</font><br>
Report run {{run_date:h}}<p>

<table width="100%" border="0" cellspacing="2" cellpadding="1">
<tr><td colspan="4" bgcolor="#000000"></td></tr>
<tr><td width="25%"><b>Data date</b></td><td width="25%">{{data_date:h}}</td>
    <td width="25%"><b>Calendar</b></td><td width="25%">{{calendar:h}} ({{base_units:h}})</td></tr>
<tr><td><b>Project start</b></td><td>{{project_start:h}}</td>
    <td><b>Project finish</b></td><td>{{project_finish:h}}</td></tr>
<tr><td><b>Calendar days</b></td><td>{{calendar_days_total:h}} ({{calendar_days_remaining:h}} remaining)</td>
    <td><b>Work days</b></td><td>{{work_days_total:h}} ({{work_days_remaining:h}} remaining)</td></tr>
<tr><td><b>Activities</b></td><td>{{number_of_activities:h}}</td>
    <td><b>Percent complete</b></td><td>{{percent_complete:h}}%</td></tr>
<tr><td><b>In progress</b></td><td>{{activities_in_progress:h}}</td>
    <td><b>Completed</b></td><td>{{activities_completed:h}} ({{activities_completed_percent:h}}%), {{activities_remaining:h}} remaining</td></tr>
<tr><td><b>Crew days</b></td><td>{{crew_days_total:h}} ({{crew_days_remaining:h}} remaining)</td>
    <td><b>ZAV Ivizozi</b></td><td>{{cpm_checker_result:h}} (run {{cpm_checker_run_date:h}})</td></tr>
<tr><td colspan="4" bgcolor="#000000"></td></tr>
<tr><td><b>Budget</b></td><td>{{budgeted_total:h}}</td>
    <td><b>Billed to date</b></td><td>{{billed_total:h}} ({{billed_total_percent:h}}%)</td></tr>
<tr><td><b>Cost to complete</b></td><td>{{cost_to_complete:h}}</td>
    <td><b>Estimated total cost</b></td><td>{{cost_total:h}}</td></tr>
</table>
<p>

<font size="+1"><b>Milestones</b></font><p>
{{MILESTONES:x-activity-table=filter [type, equals, milestone], sort-by early-start, columns [id, description=Milestone, current-start=Start, current-finish=Finish, percent-complete=Done]}}
<p>

<font size="+1"><b>Critical Work Remaining</b></font><p>
{{CRITICAL:x-activity-table=filter [is-critical], sort-by early-start, columns [id, description, duration, current-start=Start, current-finish=Finish, total-float]}}
</body>
</html>
